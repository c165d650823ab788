// Every way of answering goes through one routine: keys, the mouse and a
// reader's press answer with the same rules, one answer per action.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtTest/QTest>

#include "QuizScreen.h"
#include "Readers.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/InputAction.h"
#include "platform/forms/TApplication.h"

namespace {
using Counters = std::array<std::int32_t, 3>;
using Inspect = MainFormInspector;

// A key sent to the form's window as the desktop sends it; repeated is the
// toolkit's auto-repeat of a held key.
void Key(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool repeated = false) {
    const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar('0' + (key - Qt::Key_0))) : QString();
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text, repeated);
    QCoreApplication::sendEvent(FormWidget(form), &event);
}

QPoint AnswerPoint(int k) { return {100, 472 + 32 * k}; }

// A quiz screen on the worked example's marks, painted as a taker sees it.
class AnswerActions : public testing::Test {
protected:
    AnswerActions() { Application->SetTitle("Velquora"); }
    std::unique_ptr<TMainForm> Start(int out = 3, int limit = 5) {
        tables.WriteHeader("Keys", "3", "a,b,c,", "0", std::to_string(out), std::to_string(limit), "1", "101,");
        tables.WriteQuestions(4, {{"A", "@", "@"}, {"@", "B", "@"}, {"@", "@", "@"}});
        tables.WriteEvaluation({"comment"});
        auto form = std::make_unique<TMainForm>(nullptr);
        form->Show();
        GrabForm(*form);  // the first paint
        return form;
    }
    static std::string Question(const TMainForm& form) { return form.StrLabel->Caption().ToStdString(); }

    TestTables tables;
    EvaluationRecorder evaluations;
    ErrorBoxes boxes;
};

TEST_F(AnswerActions, KeysMoveBetweenTheAnswersAndAnswerWithTheFocusedOneOrByNumber) {
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        Counters hits;  // the worked example: answer 1 marks category 1, answer 2 category 2
        bool answered;
    };
    const Qt::KeyboardModifiers none;
    const Case cases[] = {
        {"the key 1", {{Qt::Key_1, none}}, {1, 0, 0}, true},
        {"the key 2", {{Qt::Key_2, none}}, {0, 1, 0}, true},
        {"the key 3", {{Qt::Key_3, none}}, {0, 0, 0}, true},
        {"Space on the first answer", {{Qt::Key_Space, none}}, {1, 0, 0}, true},
        {"Tab, Enter", {{Qt::Key_Tab, none}, {Qt::Key_Return, none}}, {0, 1, 0}, true},
        {"Down, Down, Space", {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Space, none}}, {0, 0, 0}, true},
        {"Right, Enter on the keypad", {{Qt::Key_Right, none}, {Qt::Key_Enter, Qt::KeypadModifier}}, {0, 1, 0}, true},
        {"Shift+Tab wraps round to the last, Up", {{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Up, none}, {Qt::Key_Space, none}}, {0, 1, 0}, true},
        {"Tab round all three back to the first", {{Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Space, none}}, {1, 0, 0}, true},
        {"Left from the first is the last", {{Qt::Key_Left, none}, {Qt::Key_Space, none}}, {0, 0, 0}, true},
        {"the key 4 is no answer", {{Qt::Key_4, none}}, {0, 0, 0}, false},
        {"Ctrl+1 is the desktop's", {{Qt::Key_1, Qt::ControlModifier}}, {0, 0, 0}, false},
        {"Escape does nothing", {{Qt::Key_Escape, none}}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = Start();
        for (const auto& [key, modifiers] : c.keys) Key(*form, key, modifiers);
        EXPECT_EQ(Inspect::Hits(*form), c.hits);
        EXPECT_EQ(Inspect::QuestionsLeft(*form), c.answered ? 2 : 3);
        if (c.answered) {
            EXPECT_EQ(Question(*form), "Q2");
            EXPECT_EQ(form->FocusedControl(), form->SpeedButton1) << "a new question starts on its first answer";
        }
    }
}

TEST_F(AnswerActions, OneActionAnswersOneQuestionAtMost) {
    struct Case {
        const char* what;
        std::function<void(TMainForm&)> act;
        int answered;
    };
    const Case cases[] = {
        {"a held key answers once", [](TMainForm& form) {
             Key(form, Qt::Key_1);
             GrabForm(form);
             Key(form, Qt::Key_1, {}, true);
             Key(form, Qt::Key_1, {}, true);
         }, 1},
        {"a key pressed before the question was drawn", [](TMainForm& form) {
             form.SpeedButton1->Click();  // the next question, not painted yet
             Key(form, Qt::Key_2);
         }, 1},
        {"a reader's press before the question was drawn", [](TMainForm& form) {
             form.SpeedButton1->Click();
             Press(ReaderWindow(form)->child(1)->child(0));
             QCoreApplication::processEvents();
         }, 1},
        {"a mouse button that went down on the question before", [](TMainForm& form) {
             QTest::mousePress(FormWidget(form), Qt::LeftButton, {}, AnswerPoint(1));
             form.SpeedButton1->Click();
             GrabForm(form);
             QTest::mouseRelease(FormWidget(form), Qt::LeftButton, {}, AnswerPoint(1));
         }, 1},
        {"a double-click", [](TMainForm& form) {
             QTest::mouseClick(FormWidget(form), Qt::LeftButton, {}, AnswerPoint(0));
             GrabForm(form);
             QTest::mouseClick(FormWidget(form), Qt::LeftButton, {}, AnswerPoint(0));
         }, 1},
        {"two clicks further apart than a double-click", [](TMainForm& form) {
             QTest::mouseClick(FormWidget(form), Qt::LeftButton, {}, AnswerPoint(0));
             QTest::qWait(static_cast<int>(DoubleClickInterval().count()) + 50);
             GrabForm(form);
             QTest::mouseClick(FormWidget(form), Qt::LeftButton, {}, AnswerPoint(0));
         }, 2},
        {"keys one after the other, each on a drawn question", [](TMainForm& form) {
             Key(form, Qt::Key_1);
             GrabForm(form);
             Key(form, Qt::Key_2);
         }, 2},
        {"a key during the pause", [](TMainForm& form) {
             for (int i = 0; i < 5; ++i) Tick(form.LimitTimer);
             Key(form, Qt::Key_1);
         }, 1},  // the time-out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = Start();
        c.act(*form);
        EXPECT_EQ(Inspect::QuestionsLeft(*form), 3 - c.answered);
        EXPECT_TRUE(boxes.texts.empty());
    }
}

TEST_F(AnswerActions, AKeyAfterTheLastAnswerDoesNothingAndTheEvaluationClosesByEnter) {
    int shown = 0;
    SetModalHandler([&](TForm& form) {
        ++shown;
        auto& evaluation = dynamic_cast<TEvaForm&>(form);
        EXPECT_EQ(evaluation.FocusedControl(), evaluation.CloseButton);
        Key(evaluation, Qt::Key_Return, {}, true);  // the answering key, still held
        EXPECT_TRUE(evaluation.Visible());
        Key(evaluation, Qt::Key_Return);
        EXPECT_FALSE(evaluation.Visible());
        return mrCancel;
    });
    auto form = Start(1);
    Key(*form, Qt::Key_3);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(form->Visible());
    Key(*form, Qt::Key_1);
    EXPECT_EQ(Inspect::QuestionsLeft(*form), 0);
    SetModalHandler(nullptr);
}
}  // namespace
