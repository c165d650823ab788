// The question cycle: the countdown, the time-out and its pause, and the
// answer click.

#include "Main.h"

#include "platform/forms/CaptionText.h"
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
    ShowDigit(TimeLimit);
    LimitTimer->SetEnabled(true);
    StrLabel->SetCaption(body.Question);
    SpeedButton1->SetCaption(body.Answers[0]);
    SpeedButton2->SetCaption(body.Answers[1]);
    SpeedButton3->SetCaption(body.Answers[2]);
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
    // During the pause the next question is not on screen yet: a click
    // there would score a question the user has not seen.
    if (TestEnded || WaitTimer->Enabled()) return;
    LimitTimer->SetEnabled(false);
    const int answer = static_cast<TComponent*>(Sender)->Tag;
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
