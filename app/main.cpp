#include "WinMain.h"
#include "platform/forms/TApplication.h"
#include "platform/text/CommandLine.h"

// The class library's start and end around the entry routine: it keeps the
// command line, and once WinMain has returned it destroys the application
// object with the forms it owns, while the toolkit is still there.
int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    const int exitCode = WinMain(nullptr, nullptr, nullptr, 0);
    DestroyApplication();
    return exitCode;
}
