#include "WinMain.h"
#include "platform/text/CommandLine.h"

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    return WinMain(nullptr, nullptr, nullptr, 0);
}
