#include "OwnOrderOption.h"

#include "platform/text/CommandLine.h"

bool OwnOrderArgument() {
    for (int i = 2; i <= ParamCount(); ++i)
        if (ParamStr(i).View() == "--own-order") return true;
    return false;
}
