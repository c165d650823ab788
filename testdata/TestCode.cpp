#include "TestCode.h"

#include <string_view>

#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

AnsiString TestTableName(const char* suffix) { return TestTableName(ParamStr(1), suffix); }

AnsiString TestTableName(const AnsiString& code, const char* suffix) {
    const std::string_view bytes = code.View();
    if (bytes == "." || bytes == ".." || bytes.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        throw ETestError(Format("テストコード '%s' はファイル名として使えません (\"/\"、\"\\\"、\".\"、\"..\" は使えません)",
                                {FromFileSystem(bytes)}));
    return code + suffix;
}
