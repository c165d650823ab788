// The sitting's record: each question's outcome noted as it ends, and the
// row written when the test ends or the screen closes before that.

#include <chrono>

#include "Main.h"

#include "platform/forms/TApplication.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"

void TMainForm::NoteQuestionShown() {
    Notes.QuestionShown();
    WhenPainted([this] { Notes.Painted(std::chrono::steady_clock::now(), std::chrono::system_clock::now()); });
}

void TMainForm::NoteQuestionEnded(int answer) {
    const std::int32_t group = TablePositions[static_cast<std::size_t>(QuestionsLeft)] + 1;
    Notes.QuestionEnded(group, answer, std::chrono::steady_clock::now());
}

// A sitting left by the close image, or by any other close before its
// evaluation, is recorded as abandoned before the program ends. When the
// system ends the program, a row does not wait for another program's lock
// of its file, the row of a finished test included: it goes to the outbox.
void TMainForm::Closing() {
    if (Record && Application->Ending()) Record->StopWaitingForTheFile();
    if (TestEnded) return;
    try {
        RecordSitting(SittingEnd::Abandoned);
        if (Record) Record->StartSending();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
}

void TMainForm::RecordSitting(SittingEnd end) {
    if (!Record || Notes.Ended()) return;
    Sitting& sitting = Notes.End(std::chrono::system_clock::now());
    sitting.code = ParamStr(1).ToStdString();
    sitting.name = TestName;
    sitting.seed = Seed;
    sitting.extraTimePercent = ExtraTimePercent;
    TestHeader header;
    header.CategoryCount = CategoryCount;
    header.CategoryList = CategoryList;
    header.EvaCount = EvaCount;
    header.EvaList = EvaList;
    // The comments as the test was loaded: nothing is read again at the end,
    // so a table replaced meanwhile cannot keep the row from being written.
    SetOutcome(sitting, end, header, Comments, Hits, Possible);
    // The window keeps answering while a file's lock is waited for.
    Record->Keep(sitting, [] { Application->ProcessMessages(); });
}
