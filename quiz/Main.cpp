// The quiz screen's construction, its close box, and the hand-over to the
// evaluation screen.

#include "Main.h"

#include <memory>

#include "evaluation/Eva.h"
#include "kMainDesign.h"
#include "record/RecordOption.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) {
    BuildFromDesign();
    LoadTest();
    // Checked before anything is shown: nobody sits a test whose result would be lost.
    if (const std::optional<std::string> path = RecordPathArgument()) Record.emplace(*path);
}

TMainForm::TMainForm(TComponent* Owner, WithoutTest) : TForm(Owner) { BuildFromDesign(); }

void TMainForm::BuildFromDesign() {
    LoadDesign(kMainDesign, {
        Bind("BackImage", BackImage),
        Bind("CloseImage", CloseImage),
        Bind("StrLabel", StrLabel),
        Bind("LimitImage", LimitImage),
        Bind("LimitImageList", LimitImageList),
        Bind("LimitTimer", LimitTimer),
        Bind("Table", Table),
        Bind("WaitTimer", WaitTimer),
        Bind("Label1", Label1),
        Bind("Label2", Label2),
        Bind("SpeedButton1", SpeedButton1),
        Bind("SpeedButton2", SpeedButton2),
        Bind("SpeedButton3", SpeedButton3),
        Handler("LimitTimerTimer", [this](TObject* sender) { LimitTimerTimer(sender); }),
        Handler("CloseImageClick", [this](TObject* sender) { CloseImageClick(sender); }),
        Handler("WaitTimerTimer", [this](TObject* sender) { WaitTimerTimer(sender); }),
        Handler("SpeedButton1Click", [this](TObject* sender) { SpeedButton1Click(sender); }),
    });
}

void TMainForm::CloseImageClick(TObject*) { Close(); }

void TMainForm::ShowEvaluation(std::int32_t* hits, std::int32_t* possible) {
    std::unique_ptr<TEvaForm> evaluation(new TEvaForm(this, hits, possible));
    evaluation->ShowModal();
}
