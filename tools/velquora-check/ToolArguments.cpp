#include "ToolArguments.h"

#include <charconv>

#include "platform/text/Format.h"
#include "record/ExtraTimeOption.h"

const char* const kToolUsage =
    "使い方: velquora-check テストコード [--dir フォルダ]\n"
    "        velquora-check テストコード [--dir フォルダ] --dry-run 答え [--seed 数] [--record 記録先] [--extra-time 割合]\n"
    "        velquora-check テストコード [--dir フォルダ] --export 書き出し先 [--force]\n"
    "        velquora-check テストコード [--dir フォルダ] --preview 書き出し先 [--force]\n"
    "        velquora-check --help | --version\n";

const char* const kToolOptions =
    "\n"
    "  --dir フォルダ          表を読むフォルダ (省くと velquora-check のあるフォルダ)\n"
    "  --dry-run 答え          画面を出さずに最後まで解く (答えは 1、2、3、t をコンマで区切る)\n"
    "  --seed 数               --dry-run の混ぜ方を決める数 (省くと時計から)\n"
    "  --record 記録先         --dry-run の結果を記録する (ファイルか postgresql:// の URI)\n"
    "  --extra-time 割合       --dry-run の記録に、延長した時間の割合 (0 から 400 の %) を書く\n"
    "  --export 書き出し先     三つの表を CSV にしてフォルダに書き出す\n"
    "  --preview 書き出し先    画面の絵と index.html をフォルダに書き出す\n"
    "  --force                 --export や --preview で同じ名前のファイルを上書きする\n"
    "  -h, --help              この説明を出す\n"
    "  --version               版を出す\n"
    "\n"
    "確かめたときの終了コードは、何もなければ 0、警告だけなら 1、エラーがあれば 2 です。\n";

namespace {
[[noreturn]] void Fail(std::string_view utf8Template, std::initializer_list<AnsiString> arguments = {}) {
    throw ToolArgumentError(Format(utf8Template, arguments));
}

// As the program takes it, with the tool's kind of error.
int ExtraTimePercent(const std::string& text) {
    try {
        return ParseExtraTimePercent(text);
    } catch (const Exception& error) {
        throw ToolArgumentError(error.Message());
    }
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
        // A request for help or the version is answered whatever else the line holds.
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            parsed.request = argument == "--version" ? ToolRequest::Version : ToolRequest::Help;
            return parsed;
        }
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
        else if (argument == "--record")
            parsed.recordFile = value();
        else if (argument == "--extra-time")
            parsed.extraTimePercent = ExtraTimePercent(value());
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
    if (parsed.recordFile && !parsed.dryRunAnswers) Fail("--record は --dry-run と一緒に使います");
    if (parsed.extraTimePercent && !parsed.dryRunAnswers) Fail("--extra-time は --dry-run と一緒に使います");
    if (parsed.previewDirectory && (parsed.dryRunAnswers || parsed.exportDirectory))
        Fail("--preview は --dry-run や --export と一緒に使えません");
    if (parsed.force && !parsed.exportDirectory && !parsed.previewDirectory)
        Fail("--force は --export か --preview と一緒に使います");
    return parsed;
}
