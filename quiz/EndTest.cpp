// The end of the test: the cycle stops and the evaluation screen is shown.

#include "Main.h"

#include "platform/forms/TApplication.h"
#include "platform/text/Exception.h"

void TMainForm::EndTest() {
    TestEnded = true;
    LimitTimer->SetEnabled(false);
    WaitTimer->SetEnabled(false);
    // The program ends after the evaluation whatever happens to it: an
    // evaluation that cannot be shown is reported once, and the screen
    // still closes.
    try {
        ShowEvaluation(Hits, Possible);
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    Close();
}
