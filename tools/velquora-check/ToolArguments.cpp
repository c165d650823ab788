#include "ToolArguments.h"

#include <charconv>

#include "platform/text/Format.h"

const char* const kToolUsage =
    "使い方: velquora-check テストコード [--dir フォルダ]\n"
    "        velquora-check テストコード [--dir フォルダ] --dry-run 答え [--seed 数]\n"
    "        velquora-check テストコード [--dir フォルダ] --export 書き出し先 [--force]\n"
    "        velquora-check テストコード [--dir フォルダ] --preview 書き出し先 [--force]\n";

namespace {
[[noreturn]] void Fail(std::string_view utf8Template, std::initializer_list<AnsiString> arguments = {}) {
    throw ToolArgumentError(Format(utf8Template, arguments));
}

std::uint32_t ParseSeed(const std::string& text) {
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail("--seed の値 '%s' は 0 から 4294967295 までの整数ではありません", {FromFileSystem(text)});
    return seed;
}
}  // namespace

ToolArguments ParseToolArguments(const std::vector<std::string>& arguments) {
    ToolArguments parsed;
    bool haveCode = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) Fail("%s の後に値がありません", {FromFileSystem(argument)});
            return arguments[++i];
        };
        if (argument == "--dir")
            parsed.directory = value();
        else if (argument == "--dry-run")
            parsed.dryRunAnswers = value();
        else if (argument == "--seed")
            parsed.seed = ParseSeed(value());
        else if (argument == "--export")
            parsed.exportDirectory = value();
        else if (argument == "--preview")
            parsed.previewDirectory = value();
        else if (argument == "--force")
            parsed.force = true;
        else if (argument.starts_with("--"))
            Fail("知らないオプション '%s' です", {FromFileSystem(argument)});
        else if (haveCode)
            Fail("テストコードが二つあります: '%s' と '%s'", {FromFileSystem(parsed.code), FromFileSystem(argument)});
        else {
            parsed.code = argument;
            haveCode = true;
        }
    }
    if (!haveCode || parsed.code.empty()) Fail("テストコードがありません");
    if (parsed.dryRunAnswers && parsed.exportDirectory) Fail("--dry-run と --export は一緒に使えません");
    if (parsed.seed && !parsed.dryRunAnswers) Fail("--seed は --dry-run と一緒に使います");
    if (parsed.previewDirectory && (parsed.dryRunAnswers || parsed.exportDirectory))
        Fail("--preview は --dry-run や --export と一緒に使えません");
    if (parsed.force && !parsed.exportDirectory && !parsed.previewDirectory)
        Fail("--force は --export か --preview と一緒に使います");
    return parsed;
}
