// The text-fit warnings: measured as the screens' controls lay their texts
// out, in the places the screens' designs give them. The forms' test main
// has started the toolkit.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "TestFolder.h"
#include "TestRows.h"
#include "platform/forms/DesignParser.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TLabel.h"
#include "platform/text/CodePage.h"
#include "tools/velquora-check/CheckTest.h"
#include "tools/velquora-check/ScreenPlaces.h"
#include "tools/velquora-check/TextFit.h"

namespace {
std::vector<Finding> FitFindings(const TestRows& rows) {
    TestFolder folder;
    rows.Write(folder, "f");
    Findings checked;
    const CheckedTest test = CheckTest(TestLocation(folder.Path().string(), "f"), checked);
    // The texts may hold a single "&" to be measured as the labels draw it.
    for (const Finding& finding : checked.All()) EXPECT_TRUE(finding.message.starts_with("'&'")) << FindingLine(finding);
    Findings findings;
    CheckTextFit(test, findings);
    return findings.All();
}

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + line;
    return text;
}

std::string Repeat(int count, const std::string& text) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

int Pixels(const std::string& message, const std::string& before) {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(message, match, std::regex(before + " ([0-9]+) px"))) << message;
    return match.empty() ? -1 : std::stoi(match[1]);
}

TEST(TextFit, TheCleanTestFits) { EXPECT_TRUE(FitFindings(TestRows::Clean()).empty()); }

TEST(TextFit, WarnsOfEachTextThatDoesNotFitItsPlaceAndByHowMuch) {
    TestRows rows = TestRows::Clean();
    rows.questions[1][0] = Lines(12, "問題");  // 12 lines of 24 pixels
    rows.questions[6][0] = Repeat(50, "答");
    rows.questions[7][0] = "短い\r\n答え";     // one line on a button
    rows.Header("CATEGORY") = "論理力," + Repeat(20, "記") + ",";
    rows.evaluation[2][0] = Lines(6, "コメント");  // 6 lines of 16 pixels
    const std::vector<Finding> findings = FitFindings(rows);
    std::vector<std::string> lines;
    for (const Finding& finding : findings) lines.push_back(FindingLine(finding));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("fh.csv:1: CATEGORY: 警告: 行 2 の名前 '" + Repeat(20, "記") + "' は幅 ")) << lines[0];
    EXPECT_NE(lines[0].find("px 入り込み、数字の上に描かれます"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "fb.csv:1: STR: 警告: 問題文が収まりません: 幅 681 px で折り返すと高さ 288 px になり、下の 7 px (281 px より下) が切れます");
    EXPECT_TRUE(lines[2].starts_with("fb.csv:6: STR: 警告: 答えがボタンに収まりません: 幅 ")) << lines[2];
    EXPECT_EQ(Pixels(lines[2], "ボタンの右端で"), Pixels(lines[2], "幅") + 1 - 720);
    EXPECT_EQ(lines[3], "fe.csv:2: STR: 警告: コメントが収まりません: 幅 345 px で折り返すと高さ 96 px になり、下の 15 px (81 px より下) が切れます");
}

// A text of any length is measured only as far as it can show.
TEST(TextFit, WarnsOfTextsFarLongerThanTheirPlace) {
    TestRows rows = TestRows::Clean();
    rows.questions[1][0] = Repeat(2'000'000, "長い問題");  // 16 MB in code page 932
    rows.questions[6][0] = Repeat(500'000, "答");
    rows.evaluation[2][0] = Lines(200, "コメント");
    const std::vector<Finding> findings = FitFindings(rows);
    std::vector<std::string> lines;
    for (const Finding& finding : findings) lines.push_back(FindingLine(finding));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "fb.csv:1: STR: 警告: 問題文が長すぎます: 幅 681 px で折り返すと高さが 2810 px を超え、"
                        "281 px より下は表示されません (16000000 バイト)");
    EXPECT_EQ(lines[1], "fb.csv:6: STR: 警告: 答えが長すぎます: 幅が 7200 px を超え、ボタンの右端から先は表示されません "
                        "(1000000 バイト)");
    EXPECT_TRUE(lines[2].starts_with("fe.csv:2: STR: 警告: コメントが長すぎます: ")) << lines[2];
}

// The measures agree with what a label of the screens' kind makes of the
// same text: a wrapped label's height, an unwrapped label's width.
class OneLabelForm : public TForm {
public:
    explicit OneLabelForm(const std::string& properties) : TForm(nullptr) {
        LoadDesign("object F: TForm\n  ClientWidth = 800\n  ClientHeight = 600\n  object Label: TLabel\n" + properties +
                       "    Font.Style = [fsBold]\n  end\nend\n",
                   {Bind("Label", label)});
    }
    TLabel* label = nullptr;
};

TEST(TextFit, MeasuresAsTheLabelsLayTheirTextOut) {
    const std::string question = Repeat(60, "長い問題文、") + "\tタブ & 記号&&";
    const std::string name = "とても長い&カテゴリの名前です、本当に";
    TestRows rows = TestRows::Clean();
    rows.questions[1][0] = question;
    rows.Header("CATEGORY") = name + ",記憶力,";
    const std::vector<Finding> findings = FitFindings(rows);
    ASSERT_EQ(findings.size(), 2u);

    OneLabelForm wrapped("    Width = 681\n    AutoSize = true\n    WordWrap = true\n    Font.Height = 24\n");
    std::string bytes;
    ASSERT_TRUE(Utf8ToShiftJis(question, bytes));
    wrapped.label->SetCaption(AnsiString(bytes));
    EXPECT_EQ(Pixels(findings[1].message, "高さ"), wrapped.label->Height());

    OneLabelForm sized("    AutoSize = true\n    Font.Height = 16\n");
    ASSERT_TRUE(Utf8ToShiftJis(name, bytes));
    sized.label->SetCaption(AnsiString(bytes));
    EXPECT_EQ(Pixels(findings[0].message, "幅"), sized.label->Width());
}

// The places agree with the screens' designs.
const DesignObject& Child(const DesignObject& form, const std::string& name) {
    for (const DesignObject& child : form.children)
        if (child.name == name) return child;
    throw std::runtime_error("no object " + name);
}

const DesignValue& Property(const DesignObject& object, const std::string& key) {
    for (const DesignProperty& property : object.properties)
        if (property.key == key) return property.value;
    throw std::runtime_error(object.name + " has no " + key);
}

DesignObject ReadDesign(const std::string& file) {
    std::ifstream in(std::string(VELQUORA_SOURCE) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseDesign(text.str());
}

void ExpectBoldGothic(const DesignObject& object, int height) {
    SCOPED_TRACE(object.name);
    EXPECT_EQ(Property(object, "Font.Name").text, "ＭＳ Ｐゴシック");
    EXPECT_EQ(Property(object, "Font.Height").integer, height);
    const DesignValue& style = Property(object, "Font.Style");
    ASSERT_EQ(style.items.size(), 1u);
    EXPECT_EQ(style.items[0].text, "fsBold");
}

TEST(TextFit, PlacesAreThoseOfTheScreensDesigns) {
    using namespace ScreenPlaces;
    const DesignObject quiz = ReadDesign("quiz/Main.design");
    const DesignObject& question = Child(quiz, "StrLabel");
    EXPECT_EQ(Property(question, "Width").integer, kQuestionWidth);
    EXPECT_EQ(Property(question, "Height").integer, kQuestionHeight);
    EXPECT_EQ(Property(question, "WordWrap").text, "true");
    ExpectBoldGothic(question, kQuestionFontHeight);
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3"}) {
        const DesignObject& answer = Child(quiz, name);
        EXPECT_EQ(Property(answer, "Width").integer, kAnswerWidth) << name;
        EXPECT_EQ(Property(answer, "Margin").integer, kAnswerTextLeft - 1) << name;
        ExpectBoldGothic(answer, kAnswerFontHeight);
    }

    const DesignObject evaluation = ReadDesign("evaluation/Eva.design");
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        const DesignObject& label = Child(evaluation, name);
        EXPECT_EQ(Property(label, "Left").integer, kCategoryLeft) << name;
        EXPECT_EQ(Property(label, "AutoSize").text, "true") << name;
        ExpectBoldGothic(label, kCategoryFontHeight);
    }
    for (const char* name : {"Num13", "Num23", "Num33"})
        EXPECT_EQ(Property(Child(evaluation, name), "Left").integer - 3, kDigitWindowLeft) << name;
    const DesignObject& comment = Child(evaluation, "EvaLabel");
    EXPECT_EQ(Property(comment, "Width").integer, kCommentWidth);
    EXPECT_EQ(Property(comment, "Height").integer, kCommentHeight);
    EXPECT_EQ(Property(comment, "WordWrap").text, "true");
    ExpectBoldGothic(comment, kCommentFontHeight);
}
}  // namespace
