#include "VersionRequest.h"

#include <iostream>

#include "platform/text/CommandLine.h"

bool AnswerVersionRequest() {
    if (!(ParamStr(1) == "--version")) return false;
    std::cout << "velquora " VELQUORA_VERSION "\n";
    return true;
}
