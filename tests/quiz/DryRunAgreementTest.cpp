#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "QuizScreen.h"
#include "platform/forms/TApplication.h"
#include "platform/text/CodePage.h"
#include "testdata/RandomSource.h"
#include "platform/text/CommandLine.h"
#include "record/RecordRow.h"
#include "tests/platform/db/TempFolder.h"
#include "tools/velquora-check/DryRun.h"
#include "tools/velquora-check/DryRunRecord.h"

namespace {
// The sample test lies beside the test programs, as beside the program.
// Played once by velquora-check's dry run and once on the real screens,
// with one seed and one list of answers, both must ask the same questions
// and end on the same digits, gauges and comment.
class DryRunAgreement : public testing::TestWithParam<const char*> {
protected:
    ~DryRunAgreement() override { SetSeedClock(nullptr); }
    TestTables sample{"sample"};
    EvaluationRecorder evaluations;
};

TEST_P(DryRunAgreement, TheScreensShowWhatTheDryRunWorksOut) {
    constexpr std::uint32_t kSeed = 20261216;
    const LoadedTest test =
        ReadTest(TestLocation(TestTables::ProgramDirectory().string(), "sample"), kSeed);
    const std::vector<DryAnswer> answers = ParseDryAnswers(GetParam());
    const DryRunResult dry = PlayDryRun(test, answers);

    SetSeedClock([] { return kSeed; });
    const TempFolder folder;
    const std::string recordPath = (folder.Path() / "record.csv").string();
    std::string arguments[] = {"program", "sample", "--record", recordPath};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data()};
    SetCommandLine(4, argv);
    auto form = std::make_unique<TMainForm>(nullptr);
    form->Show();
    TSpeedButton* const buttons[3] = {form->SpeedButton1, form->SpeedButton2, form->SpeedButton3};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const TBody& expected = test.bodies[static_cast<std::size_t>(dry.asked[i].position)];
        ASSERT_EQ(form->StrLabel->Caption(), expected.Question) << "question " << i;
        if (answers[i].answer == DryAnswer::kTimeOut) {
            for (int tick = 0; tick < test.header.TimeLimit; ++tick) Tick(form->LimitTimer);
            if (form->WaitTimer->Enabled()) Tick(form->WaitTimer);
        } else {
            buttons[answers[i].answer]->Click();
        }
    }
    ASSERT_EQ(evaluations.shown.size(), 1u);
    const ShownEvaluation& shown = evaluations.shown[0];
    for (int c = 0; c < 3; ++c) {
        const std::optional<std::int32_t> percentage = ShownPercentage(dry, c);
        char digits[8] = "   ";
        if (percentage) std::snprintf(digits, sizeof digits, "%03d", *percentage);
        EXPECT_EQ(shown.digits[c], digits) << "category " << c;
        EXPECT_EQ(shown.coverWidths[c], 200 - 2 * percentage.value_or(0)) << "category " << c;
    }
    const std::string comment =
        dry.commentBand < 0 ? "" : ShiftJisToUtf8(test.comments[static_cast<std::size_t>(dry.commentBand)].View());
    EXPECT_EQ(shown.comment, comment);

    // The program's row is the dry run's but for its times: the
    // timestamps at its start and the milliseconds at its end.
    const auto withoutTimes = [](const std::string& row) {
        const std::size_t begin = row.find(',', row.find(',') + 1);
        return row.substr(begin, row.rfind(',') - begin);
    };
    const std::string recorded = folder.Read("record.csv");
    EXPECT_EQ(withoutTimes(recorded.substr(RecordHeader().size())),
              withoutTimes(RecordRow(DrySitting(test, "sample", kSeed, dry))));
}

INSTANTIATE_TEST_SUITE_P(Sample, DryRunAgreement,
                         testing::Values("1,1,1,1,1,1,1,1,1,1", "2,3,1,2,3,1,2,3,1,2", "t,2,t,3,t,1,1,2,3,t",
                                         "t,t,t,t,t,t,t,t,t,t"));
}  // namespace
