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

QImage DigitArea(TForm& form) {
    return GrabForm(form).copy(112, 352, 48, 73).convertToFormat(QImage::Format_RGB32);
}

QImage QuizDigit(int n) {
    return QImage(QString(":/pictures/quiz/digit%1.png").arg(n)).convertToFormat(QImage::Format_RGB32);
}

bool AllPixels(const QImage& image, QRgb rgb) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != (rgb & 0xffffff)) return false;
    return true;
}
