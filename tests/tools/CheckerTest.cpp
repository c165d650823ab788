#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "TestFolder.h"
#include "TestRows.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "tools/velquora-check/CheckTest.h"

namespace {
// A finding as printed: its start up to the severity, and a phrase of its message.
struct Expected {
    std::string start;
    std::string phrase;
};

struct Case {
    const char* name;
    std::function<void(TestRows&)> spoil;
    std::vector<Expected> lines;  // in printed order: errors first
};

void RemoveColumn(TestRows::Rows& rows, std::size_t column) {
    for (auto& row : rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(column));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int ExpectedExitCode(const std::vector<Expected>& lines) {
    int code = 0;
    for (const Expected& line : lines) code = std::max(code, line.start.ends_with("エラー: ") ? 2 : 1);
    return code;
}

const Case kCases[] = {
    {"a clean test", [](TestRows&) {}, {}},

    // What stops the program.
    {"no header table; the other tables are still checked",
     [](TestRows& t) {
         t.header.clear();
         t.questions[2][1] = "a";
     },
     {{"th:-: -: エラー: ", "テーブル 'th' がフォルダ"}, {"tb.csv:2: CATEGORY0: 警告: ", "印 'a'"}}},
    {"a header without LIMIT; the questions are still checked",
     [](TestRows& t) {
         RemoveColumn(t.header, 5);
         t.questions[2][1] = "a";
     },
     {{"th.csv:1: LIMIT: エラー: ", "項目 'LIMIT' が見つかりません"}, {"tb.csv:2: CATEGORY0: 警告: ", "印 'a'"}}},
    {"an empty header table", [](TestRows& t) { t.header.resize(1); },
     {{"th.csv:-: -: エラー: ", "レコードがありません"}}},
    {"TOTAL that is no integer", [](TestRows& t) { t.Header("TOTAL") = "x"; },
     {{"th.csv:1: TOTAL: エラー: ", "'x' は整数ではありません"}}},
    {"four categories", [](TestRows& t) { t.Header("CATEGORYCOUNT") = "4"; },
     {{"th.csv:1: CATEGORYCOUNT: エラー: ", "項目 'CATEGORYCOUNT' の値 4 は範囲外です"}}},
    {"TOTAL beyond the groups and OUT of 0",
     [](TestRows& t) {
         t.Header("TOTAL") = "7";
         t.Header("OUT") = "0";
     },
     {{"th.csv:1: TOTAL: エラー: ", "項目 'TOTAL' の値 7 は範囲外です"}, {"th.csv:1: OUT: エラー: ", "値 0 は範囲外です"}}},
    {"OUT as many as the groups", [](TestRows& t) { t.Header("OUT") = "6"; },
     {{"th.csv:1: OUT: エラー: ", "問題の組の数 6 より小さく"}}},
    {"twenty bands", [](TestRows& t) { t.Header("EVACOUNT") = "20"; },
     {{"th.csv:1: EVACOUNT: エラー: ", "値 20 は範囲外です"}}},
    {"a band width that is no integer", [](TestRows& t) { t.Header("EVA") = "30,x,31,"; },
     {{"th.csv:1: EVA: エラー: ", "帯 2 の幅: 'x' は整数ではありません"}}},
    {"band widths without the final comma", [](TestRows& t) { t.Header("EVA") = "30,40,31"; },
     {{"th.csv:1: EVA: エラー: ", "帯 3 の幅: '' は整数ではありません"},
      {"th.csv:1: EVA: 警告: ", "最後の幅 '31' の後にコンマがありません"}}},
    {"no evaluation table", [](TestRows& t) { t.evaluation.clear(); },
     {{"te:-: -: エラー: ", "テーブル 'te' がフォルダ"}}},
    {"21 comments", [](TestRows& t) { t.evaluation.resize(22, {"コメント"}); },
     {{"te.csv:-: -: エラー: ", "レコード数 21 は多すぎます"}}},
    {"an empty question table", [](TestRows& t) { t.questions.resize(1); },
     {{"tb.csv:-: -: エラー: ", "tb.csv' にはレコードがありません。問題の組が一つもないので、出題できません"}}},
    {"a question table without CATEGORY1", [](TestRows& t) { RemoveColumn(t.questions, 2); },
     {{"tb.csv:-: CATEGORY1: エラー: ", "項目 'CATEGORY1' が見つかりません"}}},
    {"errors print before warnings found earlier",
     [](TestRows& t) {
         t.header.push_back(t.header[1]);
         t.evaluation.clear();
     },
     {{"te:-: -: エラー: ", "テーブル 'te'"}, {"th.csv:2: -: 警告: ", "レコードが 2 件あります"}}},

    // What the program runs, but not as a test maker may expect.
    {"marks other than A, B and @",
     [](TestRows& t) {
         t.questions[2][1] = "a";
         t.questions[3][2] = "";
     },
     {{"tb.csv:2: CATEGORY0: 警告: ", "印 'a' は A、B、@ のどれでもありません。この答えを選んだときは印として数えられますが、時間切れのときは数えられません"},
      {"tb.csv:3: CATEGORY1: 警告: ", "印が空です"}}},
    {"marks of a category not in use", [](TestRows& t) { t.questions[2][3] = "x"; }, {}},
    {"a mark on a question record", [](TestRows& t) { t.questions[1][1] = "A"; },
     {{"tb.csv:1: CATEGORY0: 警告: ", "問題のレコードの印 'A' は読まれません"}}},
    {"LIMIT 0", [](TestRows& t) { t.Header("LIMIT") = "0"; },
     {{"th.csv:1: LIMIT: 警告: ", "LIMIT が 0 なので、時間切れになりません"}}},
    {"a negative LIMIT", [](TestRows& t) { t.Header("LIMIT") = "-3"; },
     {{"th.csv:1: LIMIT: 警告: ", "数字の欄は白いままです"}}},
    {"LIMIT 10", [](TestRows& t) { t.Header("LIMIT") = "10"; },
     {{"th.csv:1: LIMIT: 警告: ", "残りが 9 秒を超える間、数字の欄は白くなります"}}},
    {"LIMIT 9", [](TestRows& t) { t.Header("LIMIT") = "9"; }, {}},
    {"bands that leave 100 uncovered", [](TestRows& t) { t.Header("EVA") = "30,40,30,"; },
     {{"th.csv:1: EVA: 警告: ", "得点 100 はどの帯にも入らず、コメントが出ません (幅の合計は 100 です"}}},
    {"overlapping bands", [](TestRows& t) { t.Header("EVA") = "50,-10,61,"; },
     {{"th.csv:1: EVA: 警告: ", "得点 40〜49 は二つ以上の帯に入ります"},
      {"th.csv:1: EVA: 警告: ", "帯 2 (50 以上 40 未満) は 0〜100 のどの得点でも選ばれず"}}},
    {"no bands", [](TestRows& t) { t.Header("EVACOUNT") = "0"; },
     {{"th.csv:1: EVACOUNT: 警告: ", "帯がなく"}, {"te.csv:1: -: 警告: ", "レコード 1〜3 のコメントは使われません"}}},
    {"fewer comments than bands", [](TestRows& t) { t.evaluation.resize(3); },
     {{"te.csv:-: -: 警告: ", "帯は 3 個ありますが、レコードは 2 件です。帯 3 のコメントは空になります"}}},
    {"more comments than bands", [](TestRows& t) { t.evaluation.push_back({"余り"}); },
     {{"te.csv:4: -: 警告: ", "レコード 4 のコメントは使われません"}}},
    {"category names without the final comma", [](TestRows& t) { t.Header("CATEGORY") = "論理力,記憶力"; },
     {{"th.csv:1: CATEGORY: 警告: ", "最後の名前 '記憶力' の後にコンマがありません。"}}},
    {"fewer category names than categories", [](TestRows& t) { t.Header("CATEGORY") = "論理力,"; },
     {{"th.csv:1: CATEGORY: 警告: ", "名前は 1 個です。行 2 の名前は空になります"}}},
    {"no categories", [](TestRows& t) { t.Header("CATEGORYCOUNT") = "0"; },
     {{"th.csv:1: CATEGORYCOUNT: 警告: ", "得点の行が一つも出ず"}}},
    {"a header of two records", [](TestRows& t) { t.header.push_back(t.header[1]); },
     {{"th.csv:2: -: 警告: ", "2 件目から後は使われません"}}},
    {"a question table of 4N + 2 records, its last group never shuffled",
     [](TestRows& t) {
         t.questions.push_back({"問題 7", "", "", ""});
         t.questions.push_back({"答え", "A", "@", "@"});
     },
     {{"tb.csv:-: -: 警告: ", "レコード数 26 が 4 の倍数ではありません。最後の組は足りない分を最後のレコードで補って読まれます: 問題はレコード 25、答え 1 はレコード 26、答え 2 はレコード 26、答え 3 はレコード 26"},
      {"tb.csv:25: CATEGORY0: 警告: ", "組 7 の答え 1、答え 2 と答え 3 がこのカテゴリの印を持っています。この問題は可能に 3 を加えますが"},
      {"th.csv:1: TOTAL: 警告: ", "TOTAL が 6 なので、組 7 (問題の表のレコード 25〜26) は混ぜられず、表の順のまま残ります。組 7 は出題されません"}}},
    {"two answers marked in one category, and three in another",
     [](TestRows& t) {
         t.questions[3][1] = "A";
         t.questions[6][2] = "B";
         t.questions[8][2] = "A";
     },
     {{"tb.csv:1: CATEGORY0: 警告: ", "組 1 の答え 1 と答え 2 がこのカテゴリの印を持っています。この問題は可能に 2 を加えますが、正解には多くても 1 しか加えないので、このカテゴリの得点は 100 に届きません"},
      {"tb.csv:5: CATEGORY1: 警告: ", "組 2 の答え 1、答え 2 と答え 3 が"}}},
    {"a group without a mark in the categories in use",
     [](TestRows& t) {
         t.questions[2][1] = "@";
         t.questions[3][2] = "@";
         t.questions[4][3] = "A";  // a category not in use
     },
     {{"tb.csv:1: -: 警告: ", "組 1 はどの答えにもどのカテゴリの印もない (すべて @) ので、どの得点にも関わりません"}}},
    {"a single & in a category name, a question, an answer and a comment; && is one &",
     [](TestRows& t) {
         t.Header("CATEGORY") = "R&D,記憶力,";
         t.questions[1][0] = "R&D の問題";
         t.questions[2][0] = "答えは && です";
         t.questions[3][0] = "終わりに&";
         t.evaluation[2][0] = "よく&できました。";
     },
     {{"th.csv:1: CATEGORY: 警告: ", "'&' は画面に出ず、次の文字に下線が引かれます ('R&D' は D に下線の付いた 'RD' になります)。'&' を出すには '&&' と書きます"},
      {"tb.csv:1: STR: 警告: ", "'&' は画面に出ず"},
      {"tb.csv:3: STR: 警告: ", "'&' は画面に出ず"},
      {"te.csv:2: STR: 警告: ", "'&' は画面に出ず"}}},
    {"a field name with a space after it", [](TestRows& t) { t.questions[0][0] = "STR "; },
     {{"tb.csv:-: STR: エラー: ", "項目 'STR' が見つかりません。1 行目の項目名が 'STR ' になっています。名前の前後の空白を消してください"}}},
    {"a header field name with a full-width space before it", [](TestRows& t) { t.header[0][5] = "　LIMIT"; },
     {{"th.csv:1: LIMIT: エラー: ", "項目 'LIMIT' が見つかりません。1 行目の項目名が '　LIMIT' になっています"}}},
    {"a full-width digit in an integer field", [](TestRows& t) { t.Header("OUT") = "５"; },
     {{"th.csv:1: OUT: エラー: ", "'５' は整数ではありません。全角の数字が使われています。半角の数字 (0〜9) で書いてください"}}},
    {"TOTAL below the groups", [](TestRows& t) { t.Header("TOTAL") = "3"; },
     {{"th.csv:1: TOTAL: 警告: ", "組 4〜6 (問題の表のレコード 13〜24) は混ぜられず、表の順のまま残ります。そのうち組 4〜6 は毎回、最初の 3 問として組 6 から組 4 へ表と逆の順に出題されます"}}},
    {"TOTAL 0", [](TestRows& t) { t.Header("TOTAL") = "0"; },
     {{"th.csv:1: TOTAL: 警告: ", "組 1〜6 (問題の表のレコード 1〜24) は混ぜられず、表の順のまま残ります。そのうち組 2〜6 は毎回、最初の 5 問として組 6 から組 2 へ表と逆の順に出題されます。組 1 は出題されません"}}},
};

TEST(Checker, FindsWhatEachSpoiledTestHolds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        TestRows test = TestRows::Clean();
        c.spoil(test);
        test.Write(folder, "t");
        Findings findings;
        CheckTest(TestLocation(folder.Path().string(), "t"), findings);
        std::ostringstream printed;
        findings.Print(printed);
        const std::vector<std::string> lines = Lines(printed.str());
        ASSERT_EQ(lines.size(), c.lines.size()) << printed.str();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(c.lines[i].start)) << lines[i];
            EXPECT_NE(lines[i].find(c.lines[i].phrase, c.lines[i].start.size()), std::string::npos) << lines[i];
        }
        EXPECT_EQ(findings.ExitCode(), ExpectedExitCode(c.lines)) << printed.str();
    }
}

// The printed findings of the clean test with its texts changed, each table
// written in code page 932 (so that any bytes can be written) after the
// marks "<BAD>" in it are replaced by bad.
std::vector<std::string> FindingsWithTexts(const std::function<void(TestRows&)>& change, const std::string& bad = "") {
    TestFolder folder;
    TestRows test = TestRows::Clean();
    change(test);
    test.Write(folder, "t");
    for (const char* file : {"th.csv", "tb.csv", "te.csv"}) {
        std::string shiftJis;
        EXPECT_TRUE(Utf8ToShiftJis(folder.Read(file).substr(3), shiftJis));  // without the byte-order mark
        for (std::size_t at; (at = shiftJis.find("<BAD>")) != std::string::npos;) shiftJis.replace(at, 5, bad);
        std::ofstream(folder.Path() / file, std::ios::binary | std::ios::trunc) << shiftJis;
    }
    Findings findings;
    CheckTest(TestLocation(folder.Path().string(), "t"), findings);
    std::ostringstream printed;
    findings.Print(printed);
    return Lines(printed.str());
}

TEST(Checker, WarnsOfBytesTheScreensDrawAsStandIns) {
    using namespace std::string_literals;
    const std::vector<std::string> controls = FindingsWithTexts([](TestRows& t) {
        t.Header("NAME") = "名前\x7f";
        t.questions[1][0] = "問\0題"s;
        t.questions[2][0] = "a\x1b b\x07 c\x01";
        t.questions[3][0] = "tab\there\r\nand a line";  // drawn as they are meant
        t.evaluation[3][0] = "\x0cコメント";
    });
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[0], "th.csv:1: NAME: 警告: 5 バイト目に制御文字 DEL (0x7F)があり、画面では代わりの形で描かれます");
    EXPECT_EQ(controls[1], "tb.csv:1: STR: 警告: 3 バイト目に制御文字 NUL (0x00)があり、画面では代わりの形で描かれます");
    EXPECT_EQ(controls[2],
              "tb.csv:2: STR: 警告: 2 バイト目に制御文字 ESC (0x1B)があり、画面では代わりの形で描かれます (ほかに 2 か所)");
    EXPECT_EQ(controls[3], "te.csv:3: STR: 警告: 1 バイト目に制御文字 FF (0x0C)があり、画面では代わりの形で描かれます");

    const struct {
        std::string bad;
        std::string said;
    } sequences[] = {
        {"\x85\x40", "0x85 0x40"},  // a lead byte and a trail byte with no character between them
        {"\xFF", "0xFF"},
        {"\xA0", "0xA0"},
    };
    for (const auto& c : sequences) {
        const std::vector<std::string> lines = FindingsWithTexts([](TestRows& t) { t.questions[4][0] = "答え<BAD>です"; }, c.bad);
        ASSERT_EQ(lines.size(), 1u) << c.said;
        EXPECT_EQ(lines[0], "tb.csv:4: STR: 警告: 5 バイト目にコードページ 932 (Shift-JIS) として正しくないバイト " + c.said +
                                "があり、画面では代わりの形で描かれます");
    }
}

TEST(Checker, NamesUtf8WithoutItsMarkOnceForTheTable) {
    TestFolder folder;
    TestRows::Clean().Write(folder, "t");
    const std::string marked = folder.Read("tb.csv");
    std::ofstream(folder.Path() / "tb.csv", std::ios::binary | std::ios::trunc) << marked.substr(3);
    Findings findings;
    CheckTest(TestLocation(folder.Path().string(), "t"), findings);
    std::ostringstream printed;
    findings.Print(printed);
    EXPECT_EQ(Lines(printed.str()),
              std::vector<std::string>{"tb.csv:-: -: 警告: BOM (バイト順マーク) のない UTF-8 で保存されたファイルのようです。"
                                       "BOM がないと Shift-JIS (コードページ 932) として読まれ、文字化けします。表計算ソフトの"
                                       "「CSV UTF-8」など、BOM 付きの形式で保存し直してください"});
}

TEST(Checker, NamesTheCodeWhenATablesFileOrNameIsGivenForIt) {
    TestFolder folder;
    TestRows::Clean().Write(folder, "kiso");
    const struct {
        const char* code;
        bool hinted;
    } cases[] = {{"kisoh.csv", true}, {"KISOB.CSV", true}, {"kisoe", true}, {"kisoh.db", true}, {"other", false},
                 {"otherh", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Findings findings;
        CheckTest(TestLocation(folder.Path().string(), c.code), findings);
        ASSERT_FALSE(findings.All().empty());
        const std::string& message = findings.All().front().message;
        EXPECT_EQ(message.find("テストコードは表のファイル名から 'h'、'b'、'e' と拡張子を除いたものです") != std::string::npos,
                  c.hinted)
            << message;
        if (c.hinted) EXPECT_NE(message.find("'" + std::string(c.code).substr(0, 4) + "' を指定してください"), std::string::npos);
    }
}

TEST(Checker, RefusesACodeThatIsNoPlainFileName) {
    EXPECT_THROW(TestLocation("/tmp", "../t"), ETestError);
}
}  // namespace
