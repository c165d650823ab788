// The quiz screen's construction, its close box, and the hand-over to the
// evaluation screen.

#include "Main.h"

#include <memory>

#include "evaluation/Eva.h"
#include "kMainDesign.h"
#include "record/ExtraTimeOption.h"
#include "record/RecordOption.h"
#include "resources/RegisterPictures.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner) : TMainFormControls(Owner) {
    BuildFromDesign();
    ExtraTimePercent = ExtraTimeArgument();
    LoadTest();
    // Checked before anything is shown: nobody sits a test whose result would be lost.
    if (const std::optional<std::string> target = RecordPathArgument()) Record.emplace(*target, Outbox(Outbox::DefaultFolder()));
}

TMainForm::TMainForm(TComponent* Owner, WithoutTest) : TMainFormControls(Owner) { BuildFromDesign(); }

void TMainForm::BuildFromDesign() {
    RegisterPictures();
    BindMainDesign(
        *this,
        [this](const char*, void (TMainForm::*routine)(TObject*)) -> TNotifyEvent {
            return [this, routine](TObject* sender) { (this->*routine)(sender); };
        },
        [this](std::initializer_list<DesignBinding> bindings) { LoadDesign(kMainDesign, bindings); });
}

void TMainForm::CloseImageClick(TObject*) { Close(); }

void TMainForm::ShowEvaluation(std::int32_t* hits, std::int32_t* possible) {
    std::unique_ptr<TEvaForm> evaluation(new TEvaForm(this, hits, possible));
    // A row waiting for its database is sent once the taker sees the
    // evaluation, without holding up the window.
    evaluation->WhenPainted([this] {
        if (Record) Record->StartSending();
    });
    evaluation->ShowModal();
}
