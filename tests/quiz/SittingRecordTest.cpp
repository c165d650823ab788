#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QuizScreen.h"
#include "platform/forms/TApplication.h"
#include "platform/text/CommandLine.h"
#include "record/RecordFile.h"
#include "record/RecordRow.h"
#include "platform/text/CodePage.h"
#include "tests/platform/db/TempFolder.h"

namespace {
using Inspect = MainFormInspector;

// The rows after the header, each without its CRLF, split at its commas
// (the texts of this test hold none).
std::vector<std::vector<std::string>> Rows(const std::string& contents) {
    std::vector<std::vector<std::string>> rows;
    if (!contents.starts_with(RecordHeader())) return rows;
    std::istringstream lines(contents.substr(RecordHeader().size()));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        if (line.ends_with(',')) fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

constexpr int kEnding = 5, kBand = 18, kComment = 19, kGroups = 20, kAnswers = 21, kExtraTime = 23;

// A quiz screen on a test of four groups in table order (TOTAL 0), which
// asks groups 3 and 2, recording into a file of a temporary folder.
class SittingRecord : public testing::Test {
protected:
    SittingRecord() {
        // A row its file does not take waits in an outbox of the test's own.
        setenv("XDG_STATE_HOME", (folder.Path() / "state").c_str(), 1);
        Application->SetTitle("Velquora");
        tables.WriteHeader("Record", "2", "a,b,", "0", "2", "5", "1", "101,");
        tables.WriteQuestions(4);
        tables.WriteEvaluation({"comment"});
    }
    ~SittingRecord() override {
        SetModalHandler(nullptr);
        unsetenv("XDG_STATE_HOME");
    }

    std::unique_ptr<TMainForm> Start(const std::vector<std::string>& extra) {
        arguments = {TestTables::ProgramDirectory().string() + "/quiz_tests", tables.Code()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        argv.clear();
        for (std::string& argument : arguments) argv.push_back(argument.data());
        SetCommandLine(static_cast<int>(argv.size()), argv.data());
        auto form = std::make_unique<TMainForm>(nullptr);
        form->Show();
        return form;
    }

    TestTables tables;
    TempFolder folder;
    const std::string path = (folder.Path() / "record.csv").string();
    ErrorBoxes boxes;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
};

TEST_F(SittingRecord, TheRowIsOnDiskBeforeTheEvaluationOpens) {
    std::string whenShown;
    int evaluations = 0;
    SetModalHandler([&](TForm& form) {
        ++evaluations;
        whenShown = folder.Read("record.csv");
        dynamic_cast<TEvaForm&>(form).CloseButton->Click();
        return mrCancel;
    });
    auto form = Start({"--record", path});
    form->SpeedButton1->Click();
    form->SpeedButton2->Click();
    ASSERT_EQ(evaluations, 1);
    const auto rows = Rows(whenShown);
    ASSERT_EQ(rows.size(), 1u) << whenShown;
    ASSERT_EQ(rows[0].size(), 24u) << whenShown;
    EXPECT_EQ(rows[0][kExtraTime], "");
    EXPECT_EQ(rows[0][kEnding], "完了");
    EXPECT_EQ(rows[0][kGroups], "3 2");
    EXPECT_EQ(rows[0][kAnswers], "1 2");
    EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 6, rows[0].begin() + 14),
              (std::vector<std::string>{"a", "1", "2", "50", "b", "1", "2", "50"}));
    EXPECT_EQ(rows[0][kBand], "1");
    EXPECT_EQ(rows[0][kComment], "comment");
    form.reset();  // closed after its evaluation: no second row
    EXPECT_EQ(folder.Read("record.csv"), whenShown);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SittingRecord, ARowThatCannotBeWrittenIsReportedAndTheEvaluationStillShown) {
    EvaluationRecorder evaluations;
    auto form = Start({"--record", path});
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    form->SpeedButton1->Click();
    form->SpeedButton1->Click();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("結果を記録するファイル '" + path + "' を開けません"), std::string::npos)
        << boxes.texts[0];
    EXPECT_NE(boxes.texts[0].find("に残してあります"), std::string::npos) << boxes.texts[0];
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "state" / "velquora" / "outbox"),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(evaluations.shown.size(), 1u);
}

// The evaluation table replaced at the last question (a copy of an updated
// test in progress): the row is written whole, with the comment the test
// was loaded with, whatever the evaluation then makes of the new table.
TEST_F(SittingRecord, AnEvaluationTableReplacedAtTheLastQuestionKeepsTheRow) {
    const std::vector<std::vector<std::vector<std::string>>> replacements = {
        {{"STR"}, {"changed"}},        // readable, another comment
        {{"TEXT"}, {"no STR field"}},  // unreadable: the field is missing
    };
    for (const auto& replacement : replacements) {
        EvaluationRecorder evaluations;
        std::filesystem::remove(path);
        tables.WriteEvaluation({"comment"});
        auto form = Start({"--record", path});
        form->SpeedButton1->Click();
        tables.Write("e", replacement);
        form->SpeedButton2->Click();
        const auto rows = Rows(folder.Read("record.csv"));
        ASSERT_EQ(rows.size(), 1u) << replacement[0][0];
        EXPECT_EQ(rows[0][kEnding], "完了");
        EXPECT_EQ(rows[0][kBand], "1");
        EXPECT_EQ(rows[0][kComment], "comment");
    }
}

TEST_F(SittingRecord, TheCloseImageRecordsTheSittingAsAbandoned) {
    EvaluationRecorder evaluations;
    auto form = Start({"--record", path});
    form->SpeedButton1->Click();
    form->CloseImage->Click();
    form.reset();
    EXPECT_TRUE(evaluations.shown.empty());
    const auto rows = Rows(folder.Read("record.csv"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][kEnding], "中断");
    EXPECT_EQ(rows[0][kGroups], "3");
    EXPECT_EQ(rows[0][kAnswers], "1");
    EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 6, rows[0].begin() + 14),
              (std::vector<std::string>{"a", "1", "1", "", "b", "0", "1", ""}));
    EXPECT_EQ(rows[0][kBand], "");
}

TEST_F(SittingRecord, AFileThatCannotTakeTheRowStopsTheScreenBeforeItIsShown) {
    std::filesystem::create_directory(path);
    EXPECT_THROW(Start({"--record", path}), ERecordError);
    EXPECT_THROW(Start({"--record"}), ERecordError);
}

// The countdown shows the granted time, LIMIT 5 and the percent more,
// rounded down; the row says what was given.
TEST_F(SittingRecord, ExtraTimeLengthensEveryQuestionAndIsRecorded) {
    struct Case {
        const char* percent;
        int seconds;
    } cases[] = {{"0", 5}, {"10", 5}, {"50", 7}, {"100", 10}, {"300", 20}, {"400", 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        std::filesystem::remove(path);
        EvaluationRecorder evaluations;
        auto form = Start({"--extra-time", c.percent, "--record", path});
        EXPECT_EQ(Inspect::SecondsLeft(*form), c.seconds);
        if (c.seconds <= 9) {
            EXPECT_EQ(DigitArea(*form), QuizDigit(c.seconds));
        }
        form->SpeedButton1->Click();
        EXPECT_EQ(Inspect::SecondsLeft(*form), c.seconds) << "the next question is given as much";
        form->SpeedButton1->Click();
        const auto rows = Rows(folder.Read("record.csv"));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][kExtraTime], c.percent);
    }
}

TEST_F(SittingRecord, ABadExtraTimeStopsTheScreenBeforeItIsShown) {
    for (const char* bad : {"401", "-1", "+5", "1.5", "", "abc", "50%", " 5", "1000", "99999999999"}) {
        SCOPED_TRACE(bad);
        try {
            Start({"--extra-time", bad});
            ADD_FAILURE() << "taken";
        } catch (const Exception& error) {
            EXPECT_EQ(ShiftJisToUtf8(error.Message().View()),
                      std::string("--extra-time の値 '") + bad + "' は 0 から 400 までの整数 (延長する割合、%) ではありません");
        }
    }
    EXPECT_THROW(Start({"--extra-time"}), Exception);
}

// A file begun before the extra time's column keeps its columns.
TEST_F(SittingRecord, AFileOfTheEarlierColumnsGetsRowsOfThoseColumns) {
    folder.Write("record.csv", RecordHeader(RecordLayout::Original));
    EvaluationRecorder evaluations;
    auto form = Start({"--extra-time", "50", "--record", path});
    form->SpeedButton1->Click();
    form->SpeedButton1->Click();
    const std::string contents = folder.Read("record.csv");
    ASSERT_TRUE(contents.starts_with(RecordHeader(RecordLayout::Original)));
    const std::string row = contents.substr(RecordHeader(RecordLayout::Original).size());
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), 22) << row;
    EXPECT_TRUE(row.ends_with(",0 0\r\n")) << row;
}

TEST_F(SittingRecord, WithoutTheOptionNothingIsWritten) {
    EvaluationRecorder evaluations;
    auto form = Start({path, "--recordx", path});
    form->SpeedButton1->Click();
    form->SpeedButton1->Click();
    EXPECT_EQ(evaluations.shown.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
}
}  // namespace
