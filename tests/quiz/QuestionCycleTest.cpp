#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuizScreen.h"
#include "platform/forms/TApplication.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
using Counters = std::array<std::int32_t, 3>;
using Inspect = MainFormInspector;

// A quiz screen on a small test: TOTAL 0 keeps the bank in table order, so
// question i of the table sits at position i and the screen asks Q<OUT>
// first and Q1 last.
class QuestionCycle : public testing::Test {
protected:
    QuestionCycle() { Application->SetTitle("Velquora"); }
    void Write(int groups, int out, int limit,
               const std::vector<std::vector<std::string>>& marks = {{"A", "@", "@"}, {"@", "B", "@"}, {"@", "@", "@"}}) {
        tables.WriteHeader("Cycle", "3", "a,b,c,", "0", std::to_string(out), std::to_string(limit), "1", "101,");
        tables.WriteQuestions(groups, marks);
        tables.WriteEvaluation({"comment"});
    }
    std::unique_ptr<TMainForm> Start(int groups, int out, int limit,
                                     const std::vector<std::vector<std::string>>& marks = {
                                         {"A", "@", "@"}, {"@", "B", "@"}, {"@", "@", "@"}}) {
        Write(groups, out, limit, marks);
        auto form = std::make_unique<TMainForm>(nullptr);
        form->Show();
        return form;
    }
    static std::string Question(const TMainForm& form) { return form.StrLabel->Caption().ToStdString(); }
    static bool Paused(const TMainForm& form) { return form.WaitTimer->Enabled() && !form.LimitTimer->Enabled(); }
    static void TimeOut(TMainForm& form, int limit) {
        for (int i = 0; i < limit; ++i) Tick(form.LimitTimer);
    }

    TestTables tables;
    EvaluationRecorder evaluations;
    ErrorBoxes boxes;
};

TEST_F(QuestionCycle, StartsOnQuestionOutWithTheCountdownRunning) {
    auto form = Start(4, 3, 5);
    EXPECT_EQ(form->Caption(), "Cycle");
    EXPECT_EQ(Question(*form), "Q3");
    EXPECT_EQ(form->SpeedButton1->Caption(), "Q3-0");
    EXPECT_EQ(form->SpeedButton2->Caption(), "Q3-1");
    EXPECT_EQ(form->SpeedButton3->Caption(), "Q3-2");
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 3);
    EXPECT_EQ(Inspect::SecondsLeft(*form), 5);
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 0, 0}));
    EXPECT_EQ(Inspect::Possible(*form), (Counters{0, 0, 0}));
    EXPECT_TRUE(form->LimitTimer->Enabled());
    EXPECT_FALSE(form->WaitTimer->Enabled());
    EXPECT_EQ(DigitArea(*form), QuizDigit(5));
}

TEST_F(QuestionCycle, AsksFromPositionOutDownToOneAndNeverPositionZero) {
    auto form = Start(4, 3, 5);
    std::vector<std::string> asked;
    for (int i = 0; i < 3; ++i) {
        asked.push_back(Question(*form));
        form->SpeedButton1->Click();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Q3", "Q2", "Q1"}));
    ASSERT_EQ(evaluations.shown.size(), 1u);
    EXPECT_EQ(evaluations.shown[0].caption, "総評");
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(QuestionCycle, AClickScoresTheQuestionOnScreenAndMovesOnAtOnce) {
    auto form = Start(3, 2, 5);
    Tick(form->LimitTimer);
    form->SpeedButton2->Click();  // the worked example: the second answer
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 1, 0}));
    EXPECT_EQ(Inspect::Possible(*form), (Counters{1, 1, 0}));
    EXPECT_EQ(Question(*form), "Q1");
    EXPECT_EQ(Inspect::SecondsLeft(*form), 5);
    EXPECT_EQ(DigitArea(*form), QuizDigit(5));
    EXPECT_TRUE(form->LimitTimer->Enabled());
}

TEST_F(QuestionCycle, ATimeOutScoresPossibleOnlyAndPausesOnTheSameQuestion) {
    auto form = Start(3, 2, 3);
    Tick(form->LimitTimer);
    EXPECT_EQ(DigitArea(*form), QuizDigit(2));
    Tick(form->LimitTimer);
    EXPECT_EQ(DigitArea(*form), QuizDigit(1));
    Tick(form->LimitTimer);  // tick number LIMIT: the time-out
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 0, 0}));
    EXPECT_EQ(Inspect::Possible(*form), (Counters{1, 1, 0}));
    EXPECT_TRUE(Paused(*form));
    EXPECT_EQ(Question(*form), "Q2");              // the question stays during the pause
    EXPECT_TRUE(AllPixels(DigitArea(*form), 0));  // the black display shows through
    Tick(form->WaitTimer);
    EXPECT_EQ(Question(*form), "Q1");
    EXPECT_EQ(DigitArea(*form), QuizDigit(3));
    EXPECT_TRUE(form->LimitTimer->Enabled());
    EXPECT_FALSE(form->WaitTimer->Enabled());
}

TEST_F(QuestionCycle, AnEmptyMarkCountsOnAClickButNotOnATimeOut) {
    const std::vector<std::vector<std::string>> marks = {{"", "@", "@"}, {"A", "@", "@"}, {"@", "@", "@"}};
    auto clicked = Start(3, 2, 5, marks);
    clicked->SpeedButton1->Click();
    EXPECT_EQ(Inspect::Hits(*clicked), (Counters{1, 0, 0}));
    EXPECT_EQ(Inspect::Possible(*clicked), (Counters{2, 0, 0}));

    auto timedOut = Start(3, 2, 5, marks);
    TimeOut(*timedOut, 5);
    EXPECT_EQ(Inspect::Possible(*timedOut), (Counters{1, 0, 0}));
}

TEST_F(QuestionCycle, TwoMarkedAnswersAddTwoToPossibleAndAtMostOneToHits) {
    auto form = Start(3, 2, 5, {{"A", "@", "@"}, {"B", "@", "@"}, {"@", "@", "@"}});
    form->SpeedButton1->Click();
    EXPECT_EQ(Inspect::Hits(*form), (Counters{1, 0, 0}));
    EXPECT_EQ(Inspect::Possible(*form), (Counters{2, 0, 0}));
}

TEST_F(QuestionCycle, DigitDisplayFollowsTheLimit) {
    // LIMIT 1: the digit 1, and the next tick is the time-out.
    auto one = Start(3, 2, 1);
    EXPECT_EQ(DigitArea(*one), QuizDigit(1));
    Tick(one->LimitTimer);
    EXPECT_TRUE(Paused(*one));

    // LIMIT 12: white while above 9, then the digits.
    auto twelve = Start(3, 2, 12);
    EXPECT_TRUE(AllPixels(DigitArea(*twelve), 0xffffff));
    Tick(twelve->LimitTimer);
    Tick(twelve->LimitTimer);
    EXPECT_TRUE(AllPixels(DigitArea(*twelve), 0xffffff));
    Tick(twelve->LimitTimer);
    EXPECT_EQ(DigitArea(*twelve), QuizDigit(9));

    // LIMIT 0: the 0 until the first tick, then white, and no time-out ever.
    auto zero = Start(3, 2, 0);
    EXPECT_EQ(DigitArea(*zero), QuizDigit(0));
    TimeOut(*zero, 50);
    EXPECT_TRUE(AllPixels(DigitArea(*zero), 0xffffff));
    EXPECT_TRUE(zero->LimitTimer->Enabled());
    EXPECT_EQ(Inspect::Possible(*zero), (Counters{0, 0, 0}));

    // A negative LIMIT: white from the start.
    auto negative = Start(3, 2, -3);
    EXPECT_TRUE(AllPixels(DigitArea(*negative), 0xffffff));
}

TEST_F(QuestionCycle, OutOfOneEndsOnTheFirstAnswerWithoutPause) {
    auto form = Start(2, 1, 5);
    form->SpeedButton3->Click();
    EXPECT_EQ(evaluations.shown.size(), 1u);
    EXPECT_FALSE(form->WaitTimer->Enabled());
    EXPECT_FALSE(form->LimitTimer->Enabled());
    EXPECT_FALSE(form->Visible());
}

TEST_F(QuestionCycle, ATimeOutOnTheLastQuestionGoesStraightToTheEvaluation) {
    auto form = Start(3, 2, 2);
    form->SpeedButton1->Click();
    TimeOut(*form, 2);
    ASSERT_EQ(evaluations.shown.size(), 1u);
    EXPECT_EQ(Inspect::Possible(*form), (Counters{2, 2, 0}));
    EXPECT_FALSE(form->WaitTimer->Enabled());
    EXPECT_FALSE(form->Visible());
}

TEST_F(QuestionCycle, ClicksDuringThePauseAreIgnored) {
    auto form = Start(3, 2, 1);
    Tick(form->LimitTimer);
    ASSERT_TRUE(Paused(*form));
    form->SpeedButton1->Click();
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 1);
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 0, 0}));
    EXPECT_EQ(Inspect::Possible(*form), (Counters{1, 1, 0}));
    EXPECT_TRUE(Paused(*form));
    Tick(form->WaitTimer);
    EXPECT_EQ(Question(*form), "Q1");
}

TEST_F(QuestionCycle, TheCloseImageEndsTheProgramWithoutEvaluation) {
    auto during = Start(3, 2, 5);
    during->CloseImage->Click();
    EXPECT_FALSE(during->Visible());

    auto paused = Start(3, 2, 1);
    Tick(paused->LimitTimer);
    ASSERT_TRUE(Paused(*paused));
    paused->CloseImage->Click();
    EXPECT_FALSE(paused->Visible());
    EXPECT_TRUE(evaluations.shown.empty());
}

TEST_F(QuestionCycle, AnEvaluationThatCannotBeShownIsReportedOnceAndTheScreenStillCloses) {
    auto form = Start(2, 1, 5);
    tables.Remove("e");  // gone after start-up
    form->SpeedButton1->Click();
    EXPECT_TRUE(evaluations.shown.empty());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Velquora");
    EXPECT_NE(boxes.texts[0].find(tables.Code() + "e"), std::string::npos) << boxes.texts[0];
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->LimitTimer->Enabled());
    // Nothing starts again after the end.
    form->SpeedButton1->Click();
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 0);
}
}  // namespace
