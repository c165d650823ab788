// What readers of the screen are told of a form and its controls through
// the accessibility bridge: roles, names, bounds, children and the child at
// a point, the press action, events, and the interfaces' lifetime.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>

#include "FormSupport.h"
#include "Readers.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPaintBox.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
// A form of every kind of control, bottom first: a background image and a
// paint box (left out), a label with prefixes and a line break, a button,
// a named image that takes clicks, a label left out by its design lying
// over the button's right end, and an image the design makes static text.
struct ReaderForm {
    ReaderForm()
        : form(FormDesign("  object Back: TImage\n    Width = 200\n    Height = 100\n  end\n"
                          "  object Box: TPaintBox\n    Top = 80\n    Width = 50\n    Height = 20\n  end\n"
                          "  object Text: TLabel\n    Left = 10\n    Top = 5\n    AutoSize = false\n    Width = 100\n"
                          "    Height = 20\n    Caption = \"Q&&A &x\\r\\nline\"\n  end\n"
                          "  object Yes: TSpeedButton\n    Left = 10\n    Top = 30\n    Width = 80\n    Height = 20\n"
                          "    Flat = true\n    Caption = \"&Yes\\r\\n!\"\n    OnClick = Clicked\n  end\n"
                          "  object Close: TImage\n    Left = 180\n    Width = 20\n    Height = 20\n"
                          "    AccessibleName = \"閉じる\"\n    OnClick = Clicked\n  end\n"
                          "  object Hidden: TLabel\n    Left = 60\n    Top = 30\n    AutoSize = false\n    Width = 40\n"
                          "    Height = 20\n    Caption = \"hidden\"\n    AccessibleRole = arNone\n  end\n"
                          "  object Count: TImage\n    Left = 150\n    Top = 40\n    Width = 20\n    Height = 20\n"
                          "    AccessibleRole = arStaticText\n    AccessibleName = \"あと5秒\"\n  end\n"),
               {Bind("Back", back), Bind("Box", box), Bind("Text", text), Bind("Yes", yes), Bind("Close", close),
                Bind("Hidden", hidden), Bind("Count", count),
                Handler("Clicked", [this](TObject* sender) { clicked.push_back(sender); })}) {
        form.SetCaption(Utf8ToShiftJisLossy("試験"));
        form.Show();
    }
    QAccessibleInterface* Window() { return ReaderWindow(form); }
    QAccessibleInterface* Child(int index) { return Window()->child(index); }
    QPoint Origin() { return FormWidget(form)->mapToGlobal(QPoint(0, 0)); }

    TImage* back = nullptr;
    TPaintBox* box = nullptr;
    TLabel* text = nullptr;
    TSpeedButton* yes = nullptr;
    TImage* close = nullptr;
    TLabel* hidden = nullptr;
    TImage* count = nullptr;
    std::vector<TObject*> clicked;
    DesignedForm form;
};

QString Name(QAccessibleInterface* accessible) { return accessible ? accessible->text(QAccessible::Name) : "(none)"; }

TEST(FormAccessibility, TheWindowIsAFrameNamedByItsWindowTextAndADialogWhileModal) {
    ReaderForm reader;
    QAccessibleInterface* window = reader.Window();
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8("試験"));
    QAccessible::Role modalRole = QAccessible::NoRole;
    bool modalState = false;
    reader.form.Close();
    SetModalHandler([&](TForm& form) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(FormWidget(form));
        modalRole = shown->role();
        modalState = shown->state().modal;
        return mrCancel;
    });
    reader.form.ShowModal();
    SetModalHandler(nullptr);
    EXPECT_EQ(modalRole, QAccessible::Dialog);
    EXPECT_TRUE(modalState);
    EXPECT_EQ(window->role(), QAccessible::Window);
}

TEST(FormAccessibility, ChildrenAreTheShownControlsInStackingOrderWithRolesNamesAndScreenBounds) {
    ReaderForm reader;
    struct Expected {
        QAccessible::Role role;
        const char* name;
        QRect bounds;  // in the form
        bool press;
    };
    const Expected expected[] = {
        {QAccessible::StaticText, "Q&A x\nline", {10, 5, 100, 20}, false},
        {QAccessible::PushButton, "Yes!", {10, 30, 80, 20}, true},
        {QAccessible::PushButton, "閉じる", {180, 0, 20, 20}, true},
        {QAccessible::StaticText, "あと5秒", {150, 40, 20, 20}, false},
    };
    QAccessibleInterface* window = reader.Window();
    ASSERT_EQ(window->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->role(), expected[i].role);
        EXPECT_EQ(child->text(QAccessible::Name), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(child->rect(), expected[i].bounds.translated(reader.Origin()));
        EXPECT_EQ(child->parent(), window);
        EXPECT_EQ(window->indexOfChild(child), i);
        EXPECT_EQ(child->child(0), nullptr);
        EXPECT_FALSE(child->state().focusable);
        EXPECT_FALSE(child->state().invisible);
        EXPECT_EQ(child->actionInterface() != nullptr, expected[i].press);
        EXPECT_EQ(child, window->child(i)) << "one interface per control";
    }
    EXPECT_EQ(window->child(4), nullptr);
    EXPECT_EQ(window->child(-1), nullptr);
    reader.form.Close();
    EXPECT_TRUE(window->child(0)->state().invisible);
}

TEST(FormAccessibility, TheChildAtAPointIsTheTopmostControlThereAsForAClick) {
    ReaderForm reader;
    QAccessibleInterface* window = reader.Window();
    struct Case {
        QPoint at;  // in the form
        const char* name;
    };
    const Case cases[] = {
        {{20, 35}, "Yes!"},
        {{70, 35}, "(none)"},  // the left-out label over the button takes the click
        {{185, 5}, "閉じる"},
        {{12, 6}, "Q&A x\nline"},
        {{155, 45}, "あと5秒"},
        {{5, 90}, "(none)"},    // paint box
        {{120, 70}, "(none)"},  // background
    };
    for (const Case& c : cases) {
        const QPoint at = c.at + reader.Origin();
        EXPECT_EQ(Name(window->childAt(at.x(), at.y())), QString::fromUtf8(c.name)) << c.at.x() << "," << c.at.y();
    }
}

TEST(FormAccessibility, APressRepliesFirstAndThenClicksThroughTheDispatch) {
    ReaderForm reader;
    ErrorBoxRecorder boxes;
    Press(reader.Child(1));
    EXPECT_TRUE(reader.clicked.empty()) << "the click waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.clicked, (std::vector<TObject*>{reader.yes}));

    Press(reader.Child(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.clicked.back(), reader.close);

    reader.yes->OnClick = [](TObject*) { throw ETestError(Utf8ToShiftJisLossy("押せません")); };
    Press(reader.Child(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"押せません."}));

    EXPECT_EQ(reader.Child(0)->actionInterface(), nullptr);
    EXPECT_EQ(reader.Child(3)->actionInterface(), nullptr);
}

TEST(FormAccessibility, APressIsIgnoredWhereAClickCannotReach) {
    ReaderForm reader;
    QAccessibleInterface* yes = reader.Child(1);
    reader.form.Close();
    Press(yes);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reader.clicked.empty()) << "hidden form";

    reader.form.Show();
    DesignedForm modal(FormDesign(""), {});
    SetModalHandler([&](TForm&) {
        Press(yes);
        QCoreApplication::processEvents();
        return mrCancel;
    });
    modal.ShowModal();
    SetModalHandler(nullptr);
    EXPECT_TRUE(reader.clicked.empty()) << "behind a modal form";

    Press(yes);
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.clicked.size(), 1u);
}

TEST(FormAccessibility, InterfacesAreReleasedWithTheirControls) {
    auto reader = std::make_unique<ReaderForm>();
    QAccessibleInterface* yes = reader->Child(1);
    const QAccessible::Id yesId = QAccessible::uniqueId(yes);
    const QAccessible::Id textId = QAccessible::uniqueId(reader->Child(0));
    Press(yes);
    delete reader->yes;  // before the press has run
    EXPECT_EQ(QAccessible::accessibleInterface(yesId), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reader->clicked.empty());
    EXPECT_EQ(reader->Window()->childCount(), 3);
    EXPECT_NE(QAccessible::accessibleInterface(textId), nullptr);
    reader.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(textId), nullptr);
}

TEST(FormAccessibility, ACaptionChangeTellsAListeningReaderTheNewNameAndANamedControlStaysQuiet) {
    ReaderForm reader;
    ListeningReader listening;
    // The reader has met them; one it has never asked for is news to it anyway.
    const std::vector<QAccessibleInterface*> seen = {reader.Child(0), reader.Child(1)};
    reader.text->SetCaption("new question");
    reader.yes->SetCaption("new answer");
    reader.yes->SetCaption("new answer");   // unchanged
    reader.hidden->SetCaption("unseen");    // left out
    reader.count->SetAccessibleName(Utf8ToShiftJisLossy("あと4秒"));  // a countdown is not spoken each second
    EXPECT_EQ(ListeningReader::Posted(QAccessible::NameChanged), seen);
    EXPECT_EQ(reader.Child(3)->text(QAccessible::Name), QString::fromUtf8("あと4秒"));
}

// The bridge to readers may start after the window was activated and took
// the focus; a reader is told both again then, as a reader that had been
// there was: the window first, then the focus inside it.
TEST(FormAccessibility, ReadersWhoArriveLateAreToldTheActiveWindowAndThenItsFocus) {
    TSpeedButton* answer = nullptr;
    DesignedForm form(FormDesign("  object Answer: TSpeedButton\n    Width = 80\n    Height = 20\n"
                                 "    TabStop = true\n    Caption = \"A\"\n  end\n"),
                      {Bind("Answer", answer)});
    form.Show();
    QApplication::setActiveWindow(FormWidget(form));
    ASSERT_EQ(QApplication::activeWindow(), FormWidget(form));
    QCoreApplication::processEvents();

    ListeningReader listening;
    EXPECT_TRUE(ListeningReader::Posted().empty()) << "told from the event loop, once the bridge is ready";
    QCoreApplication::processEvents();
    const auto& posted = ListeningReader::Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, QAccessible::StateChanged);
    EXPECT_EQ(posted[0].second, ReaderWindow(form));
    EXPECT_TRUE(posted[0].second->state().active);
    EXPECT_EQ(posted[1].first, QAccessible::Focus);
    EXPECT_EQ(Name(posted[1].second), "A");
}

TEST(FormAccessibility, AnUnknownRoleInADesignIsAnError) {
    TLabel* label = nullptr;
    try {
        DesignedForm form(FormDesign("  object L: TLabel\n    AccessibleRole = arTimer\n  end\n"), {Bind("L", label)});
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(ShiftJisToUtf8(error.Message().View()).find("arTimer は使えません"), std::string::npos)
            << ShiftJisToUtf8(error.Message().View());
    }
}
}  // namespace
