#include "DirOption.h"

#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

std::optional<AnsiString> DirArgument() {
    for (int i = 2; i <= ParamCount(); ++i) {
        if (ParamStr(i).View() != "--dir") continue;
        // An empty folder would read from the root; it is as good as none.
        if (i == ParamCount() || ParamStr(i + 1).IsEmpty())
            throw ETestError(Format("--dir の後に、テストの表を読むフォルダがありません"));
        return ParamStr(i + 1);
    }
    return std::nullopt;
}
