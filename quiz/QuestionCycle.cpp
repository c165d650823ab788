// The question cycle: the countdown, the time-out and its pause, and the
// answer click.

#include "Main.h"

#include "testdata/Scoring.h"

void TMainForm::ShowQuestion() {
    const TBody& body = Bodies[static_cast<std::size_t>(QuestionsLeft)];
    ShowDigit(TimeLimit);
    LimitTimer->SetEnabled(true);
    StrLabel->SetCaption(body.Question);
    SpeedButton1->SetCaption(body.Answers[0]);
    SpeedButton2->SetCaption(body.Answers[1]);
    SpeedButton3->SetCaption(body.Answers[2]);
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
    // During the pause the next question is not on screen yet: a click
    // there would score a question the user has not seen.
    if (TestEnded || WaitTimer->Enabled()) return;
    LimitTimer->SetEnabled(false);
    const int answer = static_cast<TComponent*>(Sender)->Tag;
    ScoreAnswer(Bodies[static_cast<std::size_t>(QuestionsLeft)], answer, Hits, Possible);
    --QuestionsLeft;
    if (QuestionsLeft == 0) {
        EndTest();
        return;
    }
    SecondsLeft = TimeLimit;
    ShowQuestion();
}

void TMainForm::ShowDigit(std::int32_t number) {
    LimitImage->ClearPicture();
    LimitImageList->Draw(LimitImage->Canvas(), 0, 0, number, true);
}

void TMainForm::ClearDigit() { LimitImage->ClearPicture(); }
