// The end of the test: the cycle stops, the sitting is recorded where that
// was asked for, and the evaluation screen is shown.

#include "Main.h"

#include "platform/forms/TApplication.h"
#include "platform/text/Exception.h"

void TMainForm::EndTest() {
    TestEnded = true;
    LimitTimer->SetEnabled(false);
    WaitTimer->SetEnabled(false);
    // The row is on disk (in its file, or in the outbox) before the
    // evaluation opens; a row that cannot be written is reported, and the
    // evaluation is shown all the same.
    try {
        RecordSitting(SittingEnd::Completed);
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    // The program ends after the evaluation whatever happens to it: an
    // evaluation that cannot be shown is reported once, and the screen
    // still closes. When the system ended the program while the row was
    // being kept, nobody is there to close an evaluation.
    if (!Application->Ending()) {
        try {
            ShowEvaluation(Hits, Possible);
        } catch (const Exception& error) {
            Application->ShowException(error);
        }
    }
    Close();
}
