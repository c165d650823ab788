// The quiz screen's construction, its close box, and the hand-over to the
// evaluation screen.

#include "Main.h"

#include <memory>

#include "evaluation/Eva.h"
#include "kMainDesign.h"
#include "resources/RegisterPictures.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner) : TMainFormControls(Owner) {
    RegisterPictures();
    BindMainDesign(
        *this,
        [this](const char*, void (TMainForm::*routine)(TObject*)) -> TNotifyEvent {
            return [this, routine](TObject* sender) { (this->*routine)(sender); };
        },
        [this](std::initializer_list<DesignBinding> bindings) { LoadDesign(kMainDesign, bindings); });
    LoadTest();
}

void TMainForm::CloseImageClick(TObject*) { Close(); }

void TMainForm::ShowEvaluation(std::int32_t* hits, std::int32_t* possible) {
    std::unique_ptr<TEvaForm> evaluation(new TEvaForm(this, hits, possible));
    evaluation->ShowModal();
}
