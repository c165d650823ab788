// The question cycle: the countdown, the time-out and its pause, and the
// answer click.

#include "Main.h"

#include "platform/forms/CaptionText.h"
#include "platform/forms/InputAction.h"
#include "platform/text/Format.h"
#include "testdata/Scoring.h"

void TMainForm::ShowQuestion() { ShowBody(Bodies[static_cast<std::size_t>(QuestionsLeft)]); }

void TMainForm::ShowGroup(const TBody& body, std::int32_t timeLimit) {
    TimeLimit = timeLimit;
    SecondsLeft = timeLimit;
    ShowBody(body);
    LimitTimer->SetEnabled(false);
}

void TMainForm::ShowBody(const TBody& body) {
    // Readers meet the new question as new objects, and speak it as the
    // focus lands on its first answer; the old ones are gone before the
    // texts change, so no reader is told of a change to what it is leaving.
    StrLabel->RenewAccessible();
    SpeedButton1->RenewAccessible();
    SpeedButton2->RenewAccessible();
    SpeedButton3->RenewAccessible();
    ShowDigit(TimeLimit);
    LimitTimer->SetEnabled(true);
    StrLabel->SetCaption(body.Question);
    SpeedButton1->SetCaption(body.Answers[0]);
    SpeedButton2->SetCaption(body.Answers[1]);
    SpeedButton3->SetCaption(body.Answers[2]);
    QuestionPaintedAt.reset();
    WhenPainted([this] { QuestionPaintedAt = std::chrono::steady_clock::now(); });
    SpeedButton1->SetFocus();
    NoteQuestionShown();
}

void TMainForm::LimitTimerTimer(TObject*) {
    // Widened so that even the lowest LIMIT counts down without overflow.
    SecondsLeft = static_cast<std::int32_t>(static_cast<std::int64_t>(SecondsLeft) - 1);
    if (SecondsLeft != 0) {
        ShowDigit(SecondsLeft);
        return;
    }
    TimeOut();
}

void TMainForm::TimeOut() {
    LimitTimer->SetEnabled(false);
    ScoreTimeOut(Bodies[static_cast<std::size_t>(QuestionsLeft)], Possible);
    NoteQuestionEnded(QuestionOutcome::kTimeOut);
    --QuestionsLeft;
    if (QuestionsLeft == 0) {
        EndTest();
        return;
    }
    ClearDigit();
    SecondsLeft = TimeLimit;
    WaitTimer->SetEnabled(true);
}

void TMainForm::WaitTimerTimer(TObject*) {
    WaitTimer->SetEnabled(false);
    ShowQuestion();
}

void TMainForm::SpeedButton1Click(TObject* Sender) {
    const auto* button = static_cast<TControl*>(Sender);
    Answer(button->Tag, button->ClickAction());
}

// Every answer comes here, whether a click, a key or a reader's press gave it.
void TMainForm::Answer(int answer, const TInputAction& action) {
    if (!TakesAnswer(action)) return;
    LastAnswerBegan = action.began;
    LimitTimer->SetEnabled(false);
    ScoreAnswer(Bodies[static_cast<std::size_t>(QuestionsLeft)], answer, Hits, Possible);
    NoteQuestionEnded(answer);
    --QuestionsLeft;
    if (QuestionsLeft == 0) {
        EndTest();
        return;
    }
    SecondsLeft = TimeLimit;
    ShowQuestion();
}

// One action gives at most one answer, to a question the taker has seen.
bool TMainForm::TakesAnswer(const TInputAction& action) const {
    // During the pause the next question is not on screen yet: an answer
    // there would score a question the user has not seen.
    if (TestEnded || WaitTimer->Enabled()) return false;
    if (action.source == TInputSource::Program) return true;
    // A held key answers once, with its first press.
    if (action.repeated) return false;
    // A press that went down before this question was drawn was meant for
    // the one before (a reader's burst of clicks, a hurried double-click).
    if (!QuestionPaintedAt || action.began < *QuestionPaintedAt) return false;
    // The second click of a double-click answers nothing.
    return !(action.source == TInputSource::Mouse && LastAnswerBegan &&
             action.began - *LastAnswerBegan < DoubleClickInterval());
}

void TMainForm::ShowDigit(std::int32_t number) {
    LimitImage->ClearPicture();
    LimitImageList->Draw(LimitImage->Canvas(), 0, 0, number, true);
    // Named for what is drawn: a number without an image shows no digit.
    const bool drawn = number >= 0 && number < LimitImageList->Count();
    LimitImage->SetAccessibleName(drawn ? ShownCaption(Label1->Caption(), false) + IntToStr(number) +
                                              ShownCaption(Label2->Caption(), false)
                                        : AnsiString());
}

void TMainForm::ClearDigit() {
    LimitImage->ClearPicture();
    LimitImage->SetAccessibleName(AnsiString());
}
