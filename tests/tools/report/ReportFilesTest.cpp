#include <gtest/gtest.h>

#include <regex>

#include "platform/text/CodePage.h"
#include "tools/velquora-results/report/AnswersCsv.h"
#include "tools/velquora-results/report/ReportPage.h"
#include "tools/velquora-results/report/StatisticsJson.h"

namespace {
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

ReportTest SmallTest() {
    ReportTest test;
    test.code = "small";
    test.name = "小テスト";
    test.categories = {"論理,力", "記憶力"};
    TBody body;
    body.Question = AnsiString(Utf8ToShiftJisLossy("<script>alert(1)</script> & \"問\""));
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) body.Marks[k][c] = k == c ? "A" : "@";
    test.groups = {body, body};
    test.bandCount = 2;
    test.timeLimit = 5;
    return test;
}

ReportFigures SmallFigures() {
    ReportFigures figures;
    figures.test = "small";
    figures.sittings = 3;
    figures.completed = 2;
    figures.abandoned = 1;
    CategoryFigures category;
    category.name = "論理,力";
    category.n = 2;
    category.mean = 1.0 / 3;
    category.histogram[10] = 2;
    category.alphaGap = AlphaGap::PairTooRare;
    figures.categories = {category};
    figures.bands = {{1, 2}, {2, 0}};
    QuestionFigures question;
    question.group = 2;
    question.asked = 2;
    question.answers = {1, 0, 0};
    question.timeouts = 1;
    question.medianMs = 1234.4;
    question.items = {{0, 0.5, 1.0 / 3, std::nullopt}};
    question.flags = {{QuestionFlag::AnswerNeverChosen, 1}, {QuestionFlag::ManyTimeOuts, 0}};
    figures.questions = {question};
    figures.flaggedSittings = {{"r.csv:3", {SittingFlag::FastClicks, SittingFlag::SameAnswerRun}}};
    figures.ipsative = true;
    return figures;
}

TEST(StatisticsJson, KeepsFullPrecisionAndWritesNullForWhatIsUndefined) {
    const std::string json = StatisticsJson(SmallFigures());
    EXPECT_NE(json.find("{\"test\": \"small\", \"sittings\": 3, \"completed\": 2, \"abandoned\": 1"), std::string::npos);
    EXPECT_NE(json.find("{\"name\": \"論理,力\", \"n\": 2, \"mean\": 0.3333333333333333, \"sd\": null, \"q1\": null, "
                        "\"median\": null, \"q3\": null, \"alpha\": null, \"sem\": null, "
                        "\"histogram\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2]}"),
              std::string::npos);
    EXPECT_NE(json.find("\"bands\": [{\"band\": 1, \"count\": 2}, {\"band\": 2, \"count\": 0}]"), std::string::npos);
    EXPECT_NE(json.find("{\"group\": 2, \"asked\": 2, \"answers\": [1, 0, 0], \"timeouts\": 1, \"median_ms\": 1234.4, "
                        "\"q1_ms\": null, \"q3_ms\": null, \"items\": [{\"category\": 1, \"facility\": 0.5, "
                        "\"random\": 0.3333333333333333, \"item_rest\": null}], "
                        "\"flags\": [\"answer_2_never_chosen\", \"timeouts_above_20_percent\"]}"),
              std::string::npos);
    EXPECT_NE(json.find("\"flagged_sittings\": [{\"sitting\": \"r.csv:3\", \"reasons\": [\"fast_clicks\", "
                        "\"same_answer_8_in_a_row\"]}]"),
              std::string::npos);
    EXPECT_NE(json.find("\"ipsative\": true}"), std::string::npos);
}

TEST(StatisticsJson, EscapesTexts) {
    ReportFigures figures = SmallFigures();
    figures.test = "a\"b\\c\nd";
    EXPECT_NE(StatisticsJson(figures).find("\"test\": \"a\\\"b\\\\c\\u000ad\""), std::string::npos);
}

TEST(AnswersCsv, OneRowPerQuestionAskedWithItsItemScores) {
    const ReportTest test = SmallTest();
    Sitting sitting;
    sitting.questions = {{2, 0, 1500}, {1, QuestionOutcome::kTimeOut, 5000}, {1, 1, 800}};
    EXPECT_EQ(AnswersHeader(test), "\xEF\xBB\xBF受験,順番,問題,答え,ミリ秒,\"論理,力\",記憶力\r\n");
    EXPECT_EQ(AnswerRows(test, "r.csv:2", sitting.questions),
              "r.csv:2,1,2,1,1500,1,0\r\n"
              "r.csv:2,2,1,t,5000,0,0\r\n"
              "r.csv:2,3,1,2,800,0,1\r\n");
}

TEST(ReportPage, EveryChartNamesItselfAndHasItsTable) {
    const ReportTest test = SmallTest();
    const std::string page = ReportPage(test, SmallFigures());
    // A histogram per category, the bands, and two charts per question.
    EXPECT_EQ(Occurrences(page, "role=\"img\""), 4u);
    EXPECT_EQ(Occurrences(page, "<title id="), 4u);
    EXPECT_EQ(Occurrences(page, "<desc id="), 4u);
    EXPECT_EQ(Occurrences(page, "<svg "), Occurrences(page, "</svg><table>"));
    EXPECT_NE(page.find("<title id=\"category1-title\">論理,力 の得点の分布</title>"), std::string::npos);
    EXPECT_NE(page.find("<html lang=\"ja\">"), std::string::npos);
    // Nothing runs and nothing is fetched; the one address is SVG's name.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;問&quot;"), std::string::npos);
    EXPECT_EQ(Occurrences(page, "http"), Occurrences(page, "xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("url("), std::string::npos);
    EXPECT_NE(page.find("id=\"ipsative\""), std::string::npos);
    EXPECT_NE(page.find("答え 2 は 20 回以上の出題で一度も選ばれていません"), std::string::npos);
    EXPECT_NE(page.find(AlphaGapText(AlphaGap::PairTooRare)), std::string::npos);
    // The page rounds what the file keeps whole.
    EXPECT_NE(page.find("<td>1234</td>"), std::string::npos);
    EXPECT_EQ(page.find("1234.4"), std::string::npos);
}
}  // namespace
