// On a display that scales by 2 the windows use the pictures drawn at twice
// the size, while the layout and the mouse stay in the designs' pixels.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QWindow>
#include <QPixmap>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/PictureCache.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TSpeedButton.h"
#include "resources/RegisterPictures.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    const int result = RUN_ALL_TESTS();
    DestroyApplication();
    return result;
}

TEST(HiDpi, ProgramPicturesComeAtTwiceTheirSize) {
    RegisterPictures();
    EXPECT_EQ(PictureRatio(), 2);
    const QPixmap background = LoadPicture("quiz/background");
    EXPECT_EQ(background.devicePixelRatio(), 2);
    EXPECT_EQ(background.size(), QSize(1554, 1190));
    EXPECT_EQ(background.deviceIndependentSize(), QSizeF(777, 595));
}

TEST(HiDpi, WindowShowsTheSharpPictureAtTheDesignsSize) {
    QImage plain(2, 2, QImage::Format_RGB32);
    plain.fill(Qt::red);
    QImage sharp(4, 4, QImage::Format_RGB32);
    sharp.fill(Qt::red);
    sharp.setPixelColor(0, 0, Qt::blue);
    AddTestPicture("sharp", plain, sharp);

    TImage* image = nullptr;
    DesignedForm form(FormDesign("  object Image: TImage\n    AutoSize = true\n    Picture = \"test/sharp\"\n  end\n", 10, 10),
                      {Bind("Image", image)});
    EXPECT_EQ(image->Width(), 2);
    EXPECT_EQ(image->Height(), 2);
    const QImage screen = FormWidget(form)->grab().toImage();
    EXPECT_EQ(screen.size(), QSize(20, 20));
    EXPECT_EQ(screen.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(GrabForm(form).size(), QSize(10, 10)) << "the grab for tests stays at the designs' size";
}

namespace {
// A mouse event at a window position in design pixels, as the display
// delivers it: through the window, unrounded.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget->windowHandle(), &event);
}
}  // namespace

// At a scale of 2 a device pixel is half a design pixel. The button covers
// design columns 29 to 48, so device columns 58 to 97, and no other.
TEST(HiDpi, DevicePixelsHitTheDesignPixelTheyLieIn) {
    TSpeedButton* button = nullptr;
    int clicks = 0;
    DesignedForm form(FormDesign("  object Button: TSpeedButton\n    Left = 29\n    Top = 10\n    Width = 20\n"
                                 "    Height = 10\n    OnClick = ButtonClick\n  end\n",
                                 80, 30),
                      {Bind("Button", button), Handler("ButtonClick", [&](TObject*) { ++clicks; })});
    form.Show();
    QWidget* widget = FormWidget(form);
    const struct {
        double deviceColumn;
        bool inside;
    } cases[] = {{57, false}, {58, true}, {97, true}, {98, false}};
    for (const auto& c : cases) {
        const QPointF at(c.deviceColumn / 2, 15);
        SendMouse(widget, QEvent::MouseMove, at);
        EXPECT_EQ(button->MouseInside(), c.inside) << "hover at device column " << c.deviceColumn;
        SendMouse(widget, QEvent::MouseButtonPress, at);
        SendMouse(widget, QEvent::MouseButtonRelease, at);
        EXPECT_EQ(clicks, c.inside ? 1 : 0) << "click at device column " << c.deviceColumn;
        clicks = 0;
    }
    SendMouse(widget, QEvent::MouseMove, QPointF(1, 1));
}
