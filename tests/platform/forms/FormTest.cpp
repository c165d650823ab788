// Forms: the window, painting in stacking order, the mouse to the topmost
// control, showing modally, closing, and the application's forms.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/text/Exception.h"

namespace {
QImage Filled(QColor color) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Red at (0, 0) under green at (10, 10), both 20 x 20 and clickable, and a
// label without a handler over the green one's lower right corner.
struct StackForm {
    StackForm()
        : form(FormDesign("  object Bottom: TImage\n    Picture = \"test/red20\"\n    AutoSize = true\n"
                          "    OnClick = Clicked\n  end\n"
                          "  object Top: TImage\n    Left = 10\n    Top = 10\n    Picture = \"test/green20\"\n"
                          "    AutoSize = true\n    OnClick = Clicked\n  end\n"
                          "  object Cover: TLabel\n    Left = 25\n    Top = 25\n    AutoSize = false\n    Width = 20\n"
                          "    Height = 20\n    Caption = \"\"\n    Color = clBlack\n  end\n",
                          60, 60),
               {Bind("Bottom", bottom), Bind("Top", top), Bind("Cover", cover),
                Handler("Clicked", [this](TObject* sender) { clicked.push_back(sender); })}) {
        form.Show();
    }
    static bool Prepared() {
        AddTestPicture("red20", Filled(Qt::red));
        AddTestPicture("green20", Filled(Qt::green));
        return true;
    }
    bool prepared = Prepared();
    TImage* bottom = nullptr;
    TImage* top = nullptr;
    TLabel* cover = nullptr;
    std::vector<TObject*> clicked;
    DesignedForm form;
};

class ThrowingForm : public TForm {
public:
    explicit ThrowingForm(TComponent* owner) : TForm(owner) { throw ETestError("no form"); }
};

class PlainForm : public TForm {
public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

// Counts how many of its kind are alive.
class Counted : public TComponent {
public:
    explicit Counted(TComponent* owner) : TComponent(owner) { ++alive; }
    ~Counted() override { --alive; }
    static inline int alive = 0;
};
}  // namespace

TEST(Form, PaintsItsColourThenItsControlsInStackingOrder) {
    StackForm form;
    const QImage grab = GrabForm(form.form);
    EXPECT_EQ(grab.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(15, 15), QColor(Qt::green));
    EXPECT_EQ(grab.pixelColor(27, 27), QColor(Qt::black));
    EXPECT_EQ(grab.pixelColor(55, 5), QColor(240, 240, 240));
}

TEST(Form, ClickGoesToTheTopmostControlAndNotThroughOneWithoutHandler) {
    StackForm form;
    QWidget* widget = FormWidget(form.form);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(27, 27));  // on the label over Top
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(55, 5));   // on the form itself
    QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(15, 15));
    EXPECT_EQ(form.clicked, (std::vector<TObject*>{form.top, form.bottom}));
}

TEST(Form, ClickRunsTheHandlerWithTheControlAsSender) {
    StackForm form;
    form.top->Click();
    form.cover->Click();  // no handler: nothing happens
    EXPECT_EQ(form.clicked, std::vector<TObject*>{form.top});
}

TEST(Form, IsAFramelessFixedWindowCentredWhenShown) {
    DesignedForm form(FormDesign("  Caption = \"総評\"\n", 379, 450), {});
    QWidget* widget = FormWidget(form);
    EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(widget->minimumSize(), QSize(379, 450));
    EXPECT_EQ(widget->maximumSize(), QSize(379, 450));
    EXPECT_EQ(form.ClientWidth(), 379);
    EXPECT_EQ(form.ClientHeight(), 450);
    EXPECT_EQ(form.Caption(), AnsiString("\x91\x8D\x95\x5D"));
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("総評"));
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);

    form.Show();
    EXPECT_TRUE(form.Visible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(widget->geometry().center(), QRect(screen.center() - QPoint(189, 224), QSize(379, 450)).center());
    form.Close();
    EXPECT_FALSE(form.Visible());
}

TEST(Form, ShowModalRunsUntilClosedAndReturnsCancel) {
    DesignedForm form(FormDesign(""), {});
    bool visibleInside = false;
    bool modalInside = false;
    QTimer::singleShot(0, [&] {
        visibleInside = form.Visible();
        modalInside = FormWidget(form)->isModal();
        form.Close();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_TRUE(visibleInside);
    EXPECT_TRUE(modalInside);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(FormWidget(form)->isModal());
}

TEST(Form, ModalHandlerStandsInForTheLoop) {
    DesignedForm form(FormDesign(""), {});
    SetModalHandler([](TForm& shown) {
        EXPECT_TRUE(shown.Visible());
        shown.Close();
        return 7;
    });
    EXPECT_EQ(form.ShowModal(), 7);
    SetModalHandler(nullptr);
    EXPECT_FALSE(form.Visible());
}

TEST(Form, VisibleFormCannotBeShownModally) {
    DesignedForm form(FormDesign(""), {});
    form.Show();
    EXPECT_THROW(form.ShowModal(), Exception);
    form.Close();
}

TEST(Form, OwnsAndFreesItsComponents) {
    {
        PlainForm form(nullptr);
        new Counted(&form);
        new Counted(&form);
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_EQ(form.ComponentCount(), 2);
        delete form.Components(0);
        EXPECT_EQ(form.ComponentCount(), 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Application, CreateFormMakesTheMainFormWhoseCloseEndsRun) {
    ASSERT_EQ(Application->MainForm(), nullptr);
    PlainForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Owner(), Application);
    EXPECT_EQ(Application->MainForm(), form);
    PlainForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), form) << "only the first form is the main form";

    bool shownInRun = false;
    QTimer::singleShot(0, [&] {
        shownInRun = form->Visible();
        form->Close();
    });
    Application->Run();
    EXPECT_TRUE(shownInRun);
    EXPECT_FALSE(form->Visible());
    delete second;
    delete form;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Application, CreateFormSetsTheReferenceBackWhenTheConstructorRaises) {
    const int forms = Application->ComponentCount();
    ThrowingForm* form = reinterpret_cast<ThrowingForm*>(&Counted::alive);  // anything but nullptr
    EXPECT_THROW(Application->CreateForm(form), ETestError);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Application->ComponentCount(), forms);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Application, TitleIsTheApplicationNameAndNoPartOfWindowNames) {
    const AnsiString before = Application->Title();
    Application->SetTitle("Velquora");
    EXPECT_EQ(Application->Title(), AnsiString("Velquora"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Velquora"));
    // No display name of its own, which would be appended to every window's
    // name: the display name follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral("another"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("another"));
    Application->SetTitle(before);
}
