// The quiz screen as a reader of the screen finds it: the question, the
// countdown, the answers and the close box, pressed through the
// accessibility bridge with the rules of a click.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QCoreApplication>

#include "QuizScreen.h"
#include "Readers.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TApplication.h"

namespace {
using Counters = std::array<std::int32_t, 3>;
using Inspect = MainFormInspector;

class QuizReaders : public testing::Test {
protected:
    QuizReaders() { Application->SetTitle("Velquora"); }
    std::unique_ptr<TMainForm> Start(int out, int limit) {
        tables.WriteHeader("Cycle", "3", "a,b,c,", "0", std::to_string(out), std::to_string(limit), "1", "101,");
        tables.WriteQuestions(4);
        tables.WriteEvaluation({"comment"});
        auto form = std::make_unique<TMainForm>(nullptr);
        form->Show();
        return form;
    }
    static std::string Countdown(TMainForm& form) {
        return ReaderWindow(form)->child(2)->text(QAccessible::Name).toStdString();
    }
    static void PressAndRun(QAccessibleInterface* accessible) {
        Press(accessible);
        QCoreApplication::processEvents();
    }

    TestTables tables;
    EvaluationRecorder evaluations;
    ErrorBoxes boxes;
};

TEST_F(QuizReaders, TheScreenReadsAsTheCloseBoxTheQuestionTheCountdownAndTheAnswers) {
    auto form = Start(3, 5);
    QAccessibleInterface* window = ReaderWindow(*form);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Cycle");
    const std::vector<ReaderView> expected = {
        {QAccessible::PushButton, "閉じる"},   {QAccessible::StaticText, "Q3"},
        {QAccessible::StaticText, "あと5秒"},  {QAccessible::PushButton, "Q3-0"},
        {QAccessible::PushButton, "Q3-1"},     {QAccessible::PushButton, "Q3-2"},
    };
    EXPECT_EQ(ReaderChildren(*form), expected);
    const QPoint origin = FormWidget(*form)->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window->child(0)->rect(), QRect(origin + QPoint(752, 4), QSize(19, 17)));
    EXPECT_EQ(window->child(2)->rect(), QRect(origin + QPoint(112, 352), QSize(48, 73)));
    EXPECT_EQ(window->child(5)->rect(), QRect(origin + QPoint(29, 520), QSize(720, 32)));
    // The words of the countdown are in its name, not beside it.
    const QPoint words = origin + QPoint(60, 400);
    EXPECT_EQ(window->childAt(words.x(), words.y()), nullptr);
}

TEST_F(QuizReaders, TheCountdownIsNamedForTheDigitItShowsAndEmptyWhenItShowsNone) {
    struct Case {
        int limit;
        int ticks;
        const char* name;
    };
    const Case cases[] = {
        {5, 0, "あと5秒"}, {5, 1, "あと4秒"}, {5, 5, ""},  // the pause after the time-out
        {12, 0, ""},       {12, 3, "あと9秒"}, {0, 0, "あと0秒"}, {0, 1, ""}, {-1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", ticks " << c.ticks);
        auto form = Start(3, c.limit);
        for (int i = 0; i < c.ticks; ++i) Tick(form->LimitTimer);
        EXPECT_EQ(Countdown(*form), c.name);
    }
}

TEST_F(QuizReaders, PressingAnAnswerScoresItOnceTheReplyHasGoneAndShowsTheNextQuestion) {
    auto form = Start(3, 5);
    Press(ReaderChild(*form, "Q3-1"));
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 3) << "the click runs after the reply";
    QCoreApplication::processEvents();
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 2);
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 1, 0}));
    EXPECT_EQ(ReaderChildren(*form)[1].name, "Q2");
    EXPECT_EQ(ReaderChildren(*form)[3].name, "Q2-0");
}

TEST_F(QuizReaders, APressDuringThePauseOrAfterTheTestHasEndedIsIgnored) {
    auto form = Start(2, 1);
    Tick(form->LimitTimer);  // the time-out: the pause begins
    PressAndRun(ReaderChild(*form, "Q2-0"));
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 1);
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 0, 0}));
    EXPECT_EQ(Inspect::Possible(*form), (Counters{1, 1, 0}));

    Tick(form->WaitTimer);
    QAccessibleInterface* last = ReaderChild(*form, "Q1-0");
    Press(last);
    Press(last);  // the second press runs after the first has ended the test
    QCoreApplication::processEvents();
    EXPECT_EQ(evaluations.shown.size(), 1u);
    EXPECT_EQ(Inspect::Hits(*form), (Counters{1, 0, 0}));
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(QuizReaders, PressingTheCloseBoxClosesTheScreen) {
    auto form = Start(3, 5);
    PressAndRun(ReaderChild(*form, "閉じる"));
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(evaluations.shown.empty());
}

TEST_F(QuizReaders, ANewQuestionTellsAListeningReaderAndATickDoesNot) {
    auto form = Start(3, 5);
    QAccessibleInterface* window = ReaderWindow(*form);
    ListeningReader listening;
    Tick(form->LimitTimer);
    EXPECT_TRUE(ListeningReader::Posted(QAccessible::NameChanged).empty());
    PressAndRun(window->child(3));
    const std::vector<QAccessibleInterface*> renamed = {window->child(1), window->child(3), window->child(4),
                                                        window->child(5)};
    EXPECT_EQ(ListeningReader::Posted(QAccessible::NameChanged), renamed);
}
}  // namespace
