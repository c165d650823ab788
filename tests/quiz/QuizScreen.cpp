#include "QuizScreen.h"

#include "platform/forms/ErrorBox.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TForm.h"
#include "platform/text/CodePage.h"

EvaluationRecorder::EvaluationRecorder() {
    SetModalHandler([this](TForm& form) {
        auto& evaluation = dynamic_cast<TEvaForm&>(form);
        ShownEvaluation seen;
        seen.caption = ShiftJisToUtf8(evaluation.Caption().View());
        seen.comment = ShiftJisToUtf8(evaluation.EvaLabel->Caption().View());
        TLabel* const labels[3] = {evaluation.Label1, evaluation.Label2, evaluation.Label3};
        TImage* const covers[3] = {evaluation.Bar1, evaluation.Bar2, evaluation.Bar3};
        for (int c = 0; c < 3; ++c) {
            seen.names[c] = ShiftJisToUtf8(labels[c]->Caption().View());
            seen.coverLefts[c] = covers[c]->Left();
            seen.coverWidths[c] = covers[c]->Width();
        }
        seen.grab = GrabForm(evaluation);
        for (int c = 0; c < 3; ++c) seen.digits[c] = EvaluationDigits(seen.grab, c);
        shown.push_back(seen);
        evaluation.CloseButton->Click();
        return mrCancel;
    });
}
EvaluationRecorder::~EvaluationRecorder() { SetModalHandler(nullptr); }

ErrorBoxes::ErrorBoxes() {
    SetErrorBoxHandler([this](const AnsiString& caption, const AnsiString& text) {
        captions.push_back(ShiftJisToUtf8(caption.View()));
        texts.push_back(ShiftJisToUtf8(text.View()));
    });
}
ErrorBoxes::~ErrorBoxes() { SetErrorBoxHandler(nullptr); }
