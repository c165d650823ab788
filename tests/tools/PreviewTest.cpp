// The preview of a test folder: what it writes where, its page, and its
// exit codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/velquora-check/Findings.h"
#include "tools/velquora-check/Preview.h"
#include "TestFolder.h"
#include "TestRows.h"
#include "platform/text/Exception.h"

namespace {
namespace fs = std::filesystem;

struct PreviewRun {
    // This stays at -1 when PreviewTest throws, and in that case error holds the message.
    int exitCode = -1;
    std::string printed;
    std::string error;
};

// Runs the preview in process and turns a thrown Exception into error. The printed output is kept
// even when the call throws. With the default code "p", the header file is ph.csv and the
// questions file pb.csv.
PreviewRun Preview(const TestFolder& tests, const fs::path& out, bool replace = false, const char* code = "p") {
    PreviewRun run;
    std::ostringstream printed;
    try {
        run.exitCode = PreviewTest(TestLocation(AnsiString(tests.Path().string()), code), out, replace, printed);
    } catch (const Exception& error) {
        run.error = Utf8(error.Message());
    }
    run.printed = printed.str();
    return run;
}

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Sorted, so comparisons do not depend on the order the directory lists its entries.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The part of the page about one screen: from its heading (a group's
// followed by its position) to the next.
std::string Section(const std::string& page, const std::string& heading) {
    // An exact heading such as "帯 2" is tried first. Group headings carry their position, so "組 1"
    // is then matched as "組 1 (". The " (" keeps it from matching "組 10 (".
    std::size_t start = page.find("<h3>" + heading + "</h3>");
    if (start == std::string::npos) start = page.find("<h3>" + heading + " (");
    if (start == std::string::npos) return {};
    // For the last section no later heading is found. npos minus start is still large, so substr
    // takes the rest of the page.
    return page.substr(start, page.find("<h3>", start + 1) - start);
}
}  // namespace

TEST(Preview, ACleanTestGetsEveryPictureAndItsPageAndPrintsNothing) {
    TestFolder tests, out;
    TestRows::Clean().Write(tests, "p");
    // Neither "new" nor "folder" exists yet; the preview creates both levels.
    const PreviewRun run = Preview(tests, out.Path() / "new" / "folder");
    EXPECT_EQ(run.exitCode, 0) << run.error << run.printed;
    EXPECT_EQ(run.printed, "");
    // The ten files are three band pictures, six question pictures and the page, with zero-padded
    // numbers so the names sort in order.
    EXPECT_EQ(Names(out.Path() / "new" / "folder"),
              (std::vector<std::string>{"evaluation-band-00.png", "evaluation-band-01.png", "evaluation-band-02.png",
                                        "index.html", "question-001.png", "question-002.png", "question-003.png",
                                        "question-004.png", "question-005.png", "question-006.png"}));
    const std::string page = Read(out.Path() / "new" / "folder" / "index.html");
    EXPECT_NE(page.find("<title>プレビュー: 確認用テスト</title>"), std::string::npos);
    // The page must be self-contained: no scripts and no links to the web.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);
    // The question pictures come in group order, and all of them before the band pictures.
    EXPECT_LT(page.find("src=\"question-001.png\""), page.find("src=\"question-006.png\""));
    EXPECT_LT(page.find("src=\"question-006.png\""), page.find("src=\"evaluation-band-00.png\""));
    EXPECT_NE(Section(page, "帯 2").find("使うカテゴリがすべて 30 点のときの画面です。コメントは帯 2 のもの"), std::string::npos);
}

TEST(Preview, GivesEachPictureItsTextsAndEachGroupItsAnswerKey) {
    TestFolder tests, out;
    TestRows rows = TestRows::Clean();
    // "&&" and a single "&" follow the screen's rules, shown below. The line break becomes a space
    // in the alt text but is kept in the paragraph shown.
    rows.questions[1][0] = "R&&D の問題\n二行目";
    rows.questions[2][0] = "A&B";
    rows.Write(tests, "p");
    // A warning gives exit code 1, yet every picture and the page are still written.
    ASSERT_EQ(Preview(tests, out.Path()).exitCode, 1);  // the single & is a warning
    const std::string page = Read(out.Path() / "index.html");
    // The texts as the screen draws them: "&&" as "&", a single "&" dropped.
    EXPECT_NE(page.find("alt=\"問題: R&amp;D の問題 二行目。答え 1: AB。答え 2: 問題 1 の答え 2。答え 3: 問題 1 の答え 3\""),
              std::string::npos);
    const std::string group = Section(page, "組 1");
    EXPECT_TRUE(group.starts_with("<h3>組 1 (位置 0)</h3>")) << group;
    EXPECT_NE(group.find("<p class=\"shown\">R&amp;D の問題\n二行目</p>"), std::string::npos) << group;
    // One row per answer: its number and text, then its mark for each category.
    EXPECT_NE(group.find("<tr><th>答え</th><th>論理力</th><th>記憶力</th></tr>\n"
                         "<tr><td>1: AB</td><td>A</td><td>@</td></tr>\n"
                         "<tr><td>2: 問題 1 の答え 2</td><td>@</td><td>B</td></tr>\n"),
              std::string::npos)
        << group;
    EXPECT_TRUE(Section(page, "組 6").starts_with("<h3>組 6 (位置 5)</h3>"));
    // Band 2 starts at 30: both rows show 030, and its comment is band 2's.
    EXPECT_NE(page.find("alt=\"論理力 030、記憶力 030。コメント: よくできました。\""), std::string::npos);
    const std::string band = Section(page, "帯 2");
    EXPECT_NE(band.find("<tr><th>論理力</th><td>030</td></tr>\n<tr><th>記憶力</th><td>030</td></tr>"), std::string::npos)
        << band;
    EXPECT_NE(band.find("<p class=\"shown\">よくできました。</p>"), std::string::npos) << band;
}

TEST(Preview, PutsEachFindingBesideTheGroupOrBandItIsAbout) {
    TestFolder tests, out;
    TestRows rows = TestRows::Clean();
    rows.questions[7][1] = "a";                              // group 2's second answer
    // The EVA bounds and the long comment each give a finding about a band. The changed mark gives
    // one about group 2, so each lands in a different section.
    rows.Header("EVA") = "30,-5,76,";                        // band 2 (from 1) is never picked
    rows.evaluation[3][0] = "";
    for (int i = 0; i < 20; ++i) rows.evaluation[3][0] += "とても長いコメントです。";  // band 3's does not fit
    rows.Write(tests, "p");
    const PreviewRun run = Preview(tests, out.Path());
    // Only warnings are found, so the exit code is 1.
    EXPECT_EQ(run.exitCode, 1) << run.error;
    const std::string page = Read(out.Path() / "index.html");
    EXPECT_NE(Section(page, "組 2").find("pb.csv:7: CATEGORY0: 警告: 印 'a'"), std::string::npos)
        << Section(page, "組 2");
    EXPECT_EQ(Section(page, "組 1").find("警告"), std::string::npos);
    EXPECT_NE(Section(page, "帯 2").find("ph.csv:1: EVA: 警告: 帯 2 (30 以上 25 未満) は"), std::string::npos);
    EXPECT_NE(Section(page, "帯 3").find("pe.csv:3: STR: 警告: コメントが収まりません"), std::string::npos);
    // The groups from TOTAL on are the test's, not one group's.
    EXPECT_EQ(Section(page, "帯 1").find("警告"), std::string::npos);
    EXPECT_NE(run.printed.find("pb.csv:7: CATEGORY0: 警告:"), std::string::npos) << "printed as the check prints it";
}

TEST(Preview, ATestWithErrorsGetsThePicturesThatCanBeDrawnAndItsErrorsFirst) {
    TestFolder tests, out;
    TestRows rows = TestRows::Clean();
    // OUT 0 and the non-integer EVA value are errors. The questions can still be drawn, but the
    // evaluation screen cannot be opened, so no band picture exists.
    rows.Header("OUT") = "0";
    rows.Header("EVA") = "30,x,31,";
    rows.Write(tests, "p");
    const PreviewRun run = Preview(tests, out.Path());
    EXPECT_EQ(run.exitCode, 2) << run.error;
    EXPECT_TRUE(fs::exists(out.Path() / "question-006.png"));
    EXPECT_FALSE(fs::exists(out.Path() / "evaluation-band-00.png"));
    const std::string page = Read(out.Path() / "index.html");
    // The error heading comes before the settings and before the finding it lists.
    const std::size_t errors = page.find("<h2 class=\"error\">エラー</h2>");
    EXPECT_LT(errors, page.find("<h2>設定</h2>"));
    EXPECT_LT(errors, page.find("ph.csv:1: OUT: エラー:"));
    EXPECT_NE(page.find("評価の画面は開きません: 'x' は整数ではありません"), std::string::npos);
    // Because OUT is out of range, each group's section says its shuffle and whether it is asked
    // are unknown.
    EXPECT_NE(Section(page, "組 3").find("TOTAL か OUT が読めないか範囲外なので"), std::string::npos);
}

TEST(Preview, WritesNothingForATestOfWhichNothingCanBeRead) {
    TestFolder tests, out;
    // The empty folder holds no tables. The preview reports an error and never creates the output
    // folder.
    const PreviewRun run = Preview(tests, out.Path() / "missing");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.printed.find("エラー"), std::string::npos);
    EXPECT_FALSE(fs::exists(out.Path() / "missing"));
}

TEST(Preview, TakesAFolderThatHoldsAnythingOnlyWithForceAndThenReplacesOnlyItsOwnFiles) {
    TestFolder tests, out, elsewhere;
    TestRows::Clean().Write(tests, "p");
    std::ofstream(out.Path() / "notes.txt") << "mine";
    std::ofstream(elsewhere.Path() / "target") << "outside";
    fs::create_symlink(elsewhere.Path() / "target", out.Path() / "question-001.png");

    // The folder holds a file the preview did not write, so it is refused without force and both
    // entries are left as they were.
    const PreviewRun refused = Preview(tests, out.Path());
    EXPECT_NE(refused.error.find("は空ではありません。プレビューのファイルを置き換えるには --force を付けてください"),
              std::string::npos)
        << refused.error;
    EXPECT_EQ(Names(out.Path()), (std::vector<std::string>{"notes.txt", "question-001.png"}));

    // With force, only the preview's own file names are written. notes.txt is kept, and the link
    // is replaced by a real PNG while its target keeps "outside".
    const PreviewRun forced = Preview(tests, out.Path(), true);
    EXPECT_EQ(forced.exitCode, 0) << forced.error;
    EXPECT_EQ(Read(out.Path() / "notes.txt"), "mine");
    EXPECT_FALSE(fs::is_symlink(out.Path() / "question-001.png"));
    // Bytes 1 to 3 of any PNG file read "PNG".
    EXPECT_EQ(Read(out.Path() / "question-001.png").substr(1, 3), "PNG");
    EXPECT_EQ(Read(elsewhere.Path() / "target"), "outside");
    // Eleven entries: notes.txt plus the ten files the preview wrote.
    EXPECT_EQ(Names(out.Path()).size(), 11u);  // nothing left over beside the ten it wrote
}

TEST(Preview, RefusesTheTestsFolderAndAnyFolderInsideItAndAFile) {
    TestFolder tests;
    TestRows::Clean().Write(tests, "p");
    const auto before = Names(tests.Path());
    // The third path comes back to the test folder. Force does not lift the refusal for any of the
    // three.
    for (const fs::path& out : {tests.Path(), tests.Path() / "preview", tests.Path() / "." / "x" / ".."}) {
        const PreviewRun run = Preview(tests, out, true);
        EXPECT_NE(run.error.find("はテストのフォルダかその中です"), std::string::npos) << out << run.error;
    }
    TestFolder out;
    std::ofstream(out.Path() / "plain") << "x";
    // An existing plain file is refused as not being a folder.
    EXPECT_NE(Preview(tests, out.Path() / "plain", true).error.find("はフォルダではありません"), std::string::npos);
    // The test folder's entries are unchanged after all four refusals.
    EXPECT_EQ(Names(tests.Path()), before);
}
