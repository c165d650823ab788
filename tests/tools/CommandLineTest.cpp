// The tool as its users run it: arguments, output streams and exit codes.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "TestFolder.h"
#include "TestRows.h"

namespace {
// One run of the tool as a shell sees it: the exit code, plus everything written to standard
// output and standard error, each read back in full from its own file.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// environment: what env(1) is to change first, "-u NAME" or "NAME=VALUE".
ToolRun Tool(const std::string& arguments, const std::string& environment = "") {
    // The scratch folder holds the two redirect files. It lives only for this call, so both files
    // are read into the returned struct before it goes.
    const TestFolder streams;
    // env applies the environment changes to the tool's process only. The arguments are pasted in
    // as shell text, so callers quote paths themselves, as Dir does. The two streams go to
    // separate files so a test can tell which stream a message landed on.
    const std::string command = "env " + environment + " " + std::string(VELQUORA_CHECK_TOOL) + " " + arguments + " >'" +
                                (streams.Path() / "out").string() + "' 2>'" + (streams.Path() / "err").string() + "'";
    // std::system gives a wait status, not the exit code, so it is decoded on the next line.
    const int status = std::system(command.c_str());
    // A run that did not exit normally, such as one killed by a signal, reports -1. That value
    // equals none of the expected 0, 1 or 2, so every exit-code check fails for it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, streams.Read("out"), streams.Read("err")};
}

// The single quotes keep a scratch path with spaces as one shell word.
std::string Dir(const TestFolder& folder) { return "--dir '" + folder.Path().string() + "'"; }

TEST(CommandLine, ExitsWithZeroOneOrTwoAsTheTestIsCleanSuspiciousOrBroken) {
    struct Case {
        const char* name;
        const char* field;
        const char* value;
        int exitCode;
        const char* output;
    };
    const Case cases[] = {
        {"clean", "LIMIT", "5", 0, ""},
        {"a warning", "LIMIT", "10", 1, "ch.csv:1: LIMIT: 警告: "},
        {"an error", "OUT", "0", 2, "ch.csv:1: OUT: エラー: "},
    };
    // Each case gets a fresh folder, so the tables of one case cannot affect the next.
    for (const Case& c : cases) {
        TestFolder folder;
        TestRows rows = TestRows::Clean();
        rows.Header(c.field) = c.value;
        rows.Write(folder, "c");
        const ToolRun run = Tool("c " + Dir(folder));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << run.err;
        EXPECT_TRUE(run.out.starts_with(c.output)) << c.name << run.out;
        // The clean case must print no line at all, and each other case exactly one line.
        // c.output[0] is non-zero only when an expected prefix is given.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.output[0] ? 1 : 0) << c.name << run.out;
    }
}

TEST(CommandLine, SaysNothingOfACleanTestInAnyEnvironment) {
    TestFolder folder;
    TestRows::Clean().Write(folder, "c");
    // The clean test is run with the display, Wayland, Qt platform, runtime-folder and session-bus
    // variables removed in turn. Both streams must stay empty every time, so nothing about a
    // missing display or bus may be printed.
    for (const char* environment : {"", "-u XDG_RUNTIME_DIR", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
                                    "-u DBUS_SESSION_BUS_ADDRESS"}) {
        const ToolRun run = Tool("c " + Dir(folder), environment);
        EXPECT_EQ(run.exitCode, 0) << environment;
        EXPECT_EQ(run.out, "") << environment;
        EXPECT_EQ(run.err, "") << environment;
    }
}

TEST(CommandLine, SaysWhatTheSystemFoundInJapanese) {
    TestFolder folder;
    // The folder named does not exist. Its system error is reported as a finding on standard
    // output, with "-" in place of a line number and a field.
    const ToolRun run = Tool("c --dir '" + (folder.Path() / "nowhere").string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.starts_with("ch:-: -: エラー: テーブル 'ch' を探すフォルダ '" + (folder.Path() / "nowhere").string() +
                                    "' を読めません: そのようなファイルやフォルダはありません\n"))
        << run.out;
}

TEST(CommandLine, ReadsTheTablesBesideItselfWithoutDir) {
    // The build places the sample test beside the program and the tool.
    const ToolRun run = Tool("sample");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(CommandLine, DryRunPrintsThePlayOrSaysWhyNot) {
    // Ten answers, where "t" stands for a time-out. The seed fixes the shuffle, so the first
    // question shown is the one at position 10.
    const ToolRun played = Tool("sample --dry-run 1,2,3,t,1,2,3,t,1,2 --seed 1");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(played.out.starts_with("シード: 1\n1 問目 (位置 10): ")) << played.out;

    // Two answers against the ten questions OUT asks is a usage error. The message goes to
    // standard error with exit code 2.
    const ToolRun miscounted = Tool("sample --dry-run 1,2");
    EXPECT_EQ(miscounted.exitCode, 2);
    EXPECT_EQ(miscounted.err, "velquora-check: 答えが 2 個ありますが、出題される問題は OUT の 10 問です\n");
}

// The row's columns are checked against the program's in the end-to-end suite.
TEST(CommandLine, DryRunRecordsOnlyAPlayThatRanIntoAFileThatIsARecord) {
    TestFolder folder;
    const std::string record = (folder.Path() / "r.csv").string();
    const ToolRun played = Tool("sample --dry-run 1,2,3,t,1,2,3,t,1,2 --seed 1 --record '" + record + "'");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // This failing run uses the same record file. The count of two newlines below shows that it
    // added no row.
    EXPECT_EQ(Tool("sample --dry-run 1,2 --record '" + record + "'").exitCode, 2);
    const std::string rows = folder.Read("r.csv");
    EXPECT_TRUE(rows.starts_with("\xEF\xBB\xBF開始,")) << rows;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows;  // the header and one row

    // A CSV whose header is not a record's must be refused, not appended to. Nothing is played, so
    // standard output stays empty.
    folder.WriteCsv("other.csv", {{"name", "score"}});
    const ToolRun refused = Tool("sample --dry-run 1,2,3,t,1,2,3,t,1,2 --record '" + (folder.Path() / "other.csv").string() + "'");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("は結果の記録ではないので"), std::string::npos) << refused.err;
}

TEST(CommandLine, ExportsOnceAndReplacesOnlyWithForce) {
    TestFolder target;
    const std::string exportTo = "--export '" + target.Path().string() + "'";
    // The first export goes into an empty folder. Exporting again needs --force, and the exported
    // copy then checks clean as a test folder of its own.
    EXPECT_EQ(Tool("sample " + exportTo).exitCode, 0);
    const ToolRun again = Tool("sample " + exportTo);
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.err.find("上書きするには --force を付けてください"), std::string::npos) << again.err;
    EXPECT_EQ(Tool("sample " + exportTo + " --force").exitCode, 0);
    EXPECT_EQ(Tool("sample " + Dir(target)).exitCode, 0);  // the copy checks clean too
}

TEST(CommandLine, AnswersHelpAndVersionOnStandardOutputAndRefusesUnknownOptionsOnStandardError) {
    const std::string usage = "使い方: velquora-check テストコード [--dir フォルダ]\n";
    TestFolder untouched;
    struct Case {
        std::string arguments;
        int exitCode;
        std::string outStart;
        std::string err;
    };
    const Case cases[] = {
        {"--help", 0, usage, ""},
        {"-h", 0, usage, ""},
        // Asked for anywhere, help is all that is done.
        {"sample --export '" + untouched.Path().string() + "' --help", 0, usage, ""},
        {"--version", 0, "velquora-check " VELQUORA_VERSION "\n", ""},
        {"--colour", 2, "", "velquora-check: 知らないオプション '--colour' です\n" + usage},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_TRUE(run.out.starts_with(c.outStart)) << c.arguments << ": " << run.out;
        // An empty expected prefix accepts any output, so in that case the stream must be entirely
        // empty.
        if (c.outStart.empty()) {
            EXPECT_EQ(run.out, "") << c.arguments;
        }
        EXPECT_TRUE(run.err.starts_with(c.err)) << c.arguments << ": " << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "") << c.arguments;
        }
    }
    EXPECT_NE(Tool("--help").out.find("  --dry-run 答え"), std::string::npos);
    EXPECT_EQ(Tool("--version").out, "velquora-check " VELQUORA_VERSION "\n");
    EXPECT_TRUE(std::filesystem::is_empty(untouched.Path()));
}

TEST(CommandLine, PreviewsWithoutDisplayOrSessionBusAndPrintsOnlyItsPageOnACleanTest) {
    TestFolder folder, out;
    TestRows::Clean().Write(folder, "c");
    const ToolRun run = Tool("c " + Dir(folder) + " --preview '" + (out.Path() / "p").string() + "'",
                             "-u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The two streams are joined, so the page's path may appear on either one, but nothing else
    // may appear on either.
    EXPECT_EQ(run.out + run.err, (out.Path() / "p" / "index.html").string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(out.Path() / "p" / "index.html"));
}

TEST(CommandLine, RefusesArgumentsItCannotTake) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"", "テストコードがありません"},
        {"a b", "テストコードが二つあります"},
        {"a --dir", "--dir の後に値がありません"},
        {"a --colour", "知らないオプション '--colour' です"},
        {"a --seed 5", "--seed は --dry-run と一緒に使います"},
        {"a --dry-run 1 --seed -1", "--seed の値 '-1' は"},
        {"a --force", "--force は --export か --preview と一緒に使います"},
        {"a --record r.csv", "--record は --dry-run と一緒に使います"},
        {"a --preview x --export y", "--preview は --dry-run や --export と一緒に使えません"},
        {"a --dry-run 1 --export x", "--dry-run と --export は一緒に使えません"},
    };
    // Every refusal exits with 2, names the program before its message, and shows the usage text
    // somewhere on standard error.
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_TRUE(run.err.starts_with(std::string("velquora-check: ") + c.message)) << run.err;
        EXPECT_NE(run.err.find("使い方: velquora-check テストコード"), std::string::npos) << run.err;
    }
    // The quotes make the shell pass ../x literally. A test code holding path parts is refused as
    // a file name.
    const ToolRun badCode = Tool("'../x'");
    EXPECT_EQ(badCode.exitCode, 2);
    EXPECT_NE(badCode.err.find("テストコード '../x' はファイル名として使えません"), std::string::npos) << badCode.err;
}
}  // namespace
