/*
 * Looks for the first "--record" from the second argument on, the first being the test code, and
 * returns the argument that follows it.
 */
#include "RecordOption.h"

#include "RecordFile.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Format.h"

std::optional<std::string> RecordPathArgument() {
    for (int i = 2; i <= ParamCount(); ++i) {
        if (ParamStr(i).View() != "--record") continue;
        if (i == ParamCount()) throw ERecordError(Format("--record の後に、結果を記録するファイルがありません"));
        return ParamStr(i + 1).ToStdString();
    }
    return std::nullopt;
}
