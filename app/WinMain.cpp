#include "WinMain.h"

#include "HelpRequest.h"
#include "VersionRequest.h"
#include "platform/forms/TApplication.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "quiz/Main.h"

int WinMain(void*, void*, char*, int) {
    try {
        // Without a test code nothing is touched: no window, no box, no table.
        if (ParamStr(1).IsEmpty()) return 0;
        if (AnswerVersionRequest() || AnswerHelpRequest()) return 0;
        Application->Initialize();
        Application->SetTitle("Velquora");
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
