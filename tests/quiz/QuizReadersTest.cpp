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
        GrabForm(*form);  // drawn, so that it takes presses
        return form;
    }
    // The grouping named by the question, and the answers in it.
    static QAccessibleInterface* Question(TMainForm& form) { return ReaderWindow(form)->child(1); }
    static QAccessibleInterface* AnswerOf(TMainForm& form, int k) { return Question(form)->child(k); }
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

TEST_F(QuizReaders, TheScreenReadsAsTheCloseBoxTheQuestionHoldingItsAnswersAndTheCountdown) {
    auto form = Start(3, 5);
    QAccessibleInterface* window = ReaderWindow(*form);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Cycle");
    const std::vector<ReaderView> expected = {
        {QAccessible::PushButton, "閉じる"},
        {QAccessible::Grouping, "Q3"},
        {QAccessible::StaticText, "あと5秒"},
    };
    EXPECT_EQ(ReaderChildren(*form), expected);
    QAccessibleInterface* question = Question(*form);
    ASSERT_EQ(question->childCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(AnswerOf(*form, k)->role(), QAccessible::PushButton);
        EXPECT_EQ(AnswerOf(*form, k)->text(QAccessible::Name).toStdString(), "Q3-" + std::to_string(k));
        EXPECT_EQ(AnswerOf(*form, k)->parent(), question);
        EXPECT_EQ(question->indexOfChild(AnswerOf(*form, k)), k);
    }
    EXPECT_TRUE(AnswerOf(*form, 0)->state().focused);
    EXPECT_TRUE(AnswerOf(*form, 1)->state().focusable);
    EXPECT_FALSE(AnswerOf(*form, 1)->state().focused);
    EXPECT_EQ(window->focusChild(), AnswerOf(*form, 0));
    const QPoint origin = FormWidget(*form)->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window->child(0)->rect(), QRect(origin + QPoint(752, 4), QSize(19, 17)));
    EXPECT_EQ(window->child(2)->rect(), QRect(origin + QPoint(112, 352), QSize(48, 73)));
    EXPECT_EQ(AnswerOf(*form, 2)->rect(), QRect(origin + QPoint(29, 520), QSize(720, 32)));
    // The grouping covers the question and its answers, so that a reader
    // walking down from a point of an answer finds it.
    EXPECT_EQ(question->rect(), QRect(origin + QPoint(29, 48), QPoint(origin + QPoint(748, 551))));
    const QPoint onAnswer = origin + QPoint(100, 500);
    EXPECT_EQ(window->childAt(onAnswer.x(), onAnswer.y()), question);
    EXPECT_EQ(question->childAt(onAnswer.x(), onAnswer.y()), AnswerOf(*form, 1));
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
    Press(AnswerOf(*form, 1));
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 3) << "the click runs after the reply";
    QCoreApplication::processEvents();
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 2);
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 1, 0}));
    EXPECT_EQ(ReaderChildren(*form)[1].name, "Q2");
    EXPECT_EQ(AnswerOf(*form, 0)->text(QAccessible::Name).toStdString(), "Q2-0");
}

TEST_F(QuizReaders, APressDuringThePauseOrAfterTheTestHasEndedIsIgnored) {
    auto form = Start(2, 1);
    Tick(form->LimitTimer);  // the time-out: the pause begins
    PressAndRun(AnswerOf(*form, 0));
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 1);
    EXPECT_EQ(Inspect::Hits(*form), (Counters{0, 0, 0}));
    EXPECT_EQ(Inspect::Possible(*form), (Counters{1, 1, 0}));

    Tick(form->WaitTimer);
    GrabForm(*form);
    QAccessibleInterface* last = AnswerOf(*form, 0);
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

// A reader speaks what takes the focus: each new question is new objects,
// and the focus lands on its first answer inside the grouping named by it.
TEST_F(QuizReaders, ANewQuestionMovesTheFocusOntoNewObjectsAndATickTellsNothing) {
    auto form = Start(3, 5);
    ListeningReader listening;
    Tick(form->LimitTimer);
    EXPECT_TRUE(ListeningReader::Posted().empty());
    QAccessibleInterface* before = AnswerOf(*form, 0);
    PressAndRun(AnswerOf(*form, 2));
    const std::vector<QAccessibleInterface*> focused = ListeningReader::Posted(QAccessible::Focus);
    ASSERT_FALSE(focused.empty());
    EXPECT_NE(focused.back(), before);
    EXPECT_EQ(focused.back(), AnswerOf(*form, 0));
    EXPECT_EQ(focused.back()->text(QAccessible::Name).toStdString(), "Q2-0");
    EXPECT_EQ(focused.back()->parent()->text(QAccessible::Name).toStdString(), "Q2");
    EXPECT_TRUE(ListeningReader::Posted(QAccessible::NameChanged).empty()) << "the old objects went first";
    // The old objects the reader had met: the question, its first and its third answer.
    EXPECT_EQ(ListeningReader::Posted(QAccessible::ObjectDestroyed).size(), 3u);
}

TEST_F(QuizReaders, BehindTheEvaluationTheQuizScreenOffersNothing) {
    std::vector<ReaderView> behind;
    SetModalHandler([&](TForm& form) {
        behind = ReaderChildren(*dynamic_cast<TForm*>(form.Owner()));
        return mrCancel;
    });
    auto form = Start(1, 5);
    PressAndRun(AnswerOf(*form, 0));
    SetModalHandler(nullptr);
    EXPECT_TRUE(behind.empty());
}
}  // namespace
