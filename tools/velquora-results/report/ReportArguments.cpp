/*
 * Parses the report subcommand's arguments in one pass. Options may appear anywhere among the
 * sources, each valued option takes the next argument, and any argument not starting with "--" is
 * a source. Every problem raises ResultsUsageError through Fail, so main prints the message
 * followed by the usage.
 */
#include "ReportArguments.h"

#include "platform/text/Format.h"
#include "tools/velquora-results/ResultsUsage.h"

namespace {
[[noreturn]] void Fail(std::string_view utf8Template, std::initializer_list<AnsiString> arguments = {}) {
    throw ResultsUsageError(Format(utf8Template, arguments));
}
}  // namespace

ReportArguments ParseReportArguments(const std::vector<std::string>& arguments) {
    ReportArguments parsed;
    std::optional<std::string> code, out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Stores the following argument and moves i past it, so a value is never read again as an
        // option or a source, even when it starts with "--". A repeated valued option fails
        // instead of replacing the first value; a repeated --force is accepted.
        const auto value = [&](std::optional<std::string>& slot) {
            if (slot) Fail("%s が二度あります", {FromFileSystem(argument)});
            if (i + 1 >= arguments.size()) Fail("%s の後に値がありません", {FromFileSystem(argument)});
            slot = arguments[++i];
        };
        if (argument == "--test") value(code);
        else if (argument == "--dir") value(parsed.directory);
        else if (argument == "--out") value(out);
        else if (argument == "--force") parsed.force = true;
        else if (argument.starts_with("--")) Fail("知らないオプション '%s' です", {FromFileSystem(argument)});
        else parsed.sources.push_back(argument);
    }
    // The required parts are checked only after the whole line is read, and in this order, so only
    // the first missing part is reported.
    if (parsed.sources.empty()) Fail("記録 (記録ファイルかデータベースの URI) がありません");
    if (!code) Fail("--test テストコード がありません");
    if (!out) Fail("--out 書き出し先 がありません");
    parsed.code = *code;
    parsed.out = *out;
    return parsed;
}
