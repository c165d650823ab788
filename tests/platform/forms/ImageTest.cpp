// Images: pictures by name, AutoSize, the stretched one-pixel cover, and
// the canvas that makes a fresh white bitmap of an empty picture.

#include <gtest/gtest.h>

#include <QPainter>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TCanvas.h"
#include "platform/forms/TImage.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
const QColor kFace(240, 240, 240);

QImage Filled(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

struct ImageForm {
    explicit ImageForm(std::string_view properties)
        : form(FormDesign("  object Image: TImage\n    Left = 10\n    Top = 10\n" + std::string(properties) + "  end\n"),
               {Bind("Image", image)}) {}
    TImage* image = nullptr;
    DesignedForm form;
};
}  // namespace

TEST(Image, AutoSizeTakesThePictureSize) {
    AddTestPicture("red30x20", Filled(30, 20, Qt::red));
    ImageForm form("    Width = 5\n    Height = 5\n    AutoSize = true\n    Picture = \"test/red30x20\"\n");
    EXPECT_EQ(form.image->Width(), 30);
    EXPECT_EQ(form.image->Height(), 20);
    const QImage grab = GrabForm(form.form);
    EXPECT_EQ(grab.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(39, 29), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(40, 30), kFace);
}

TEST(Image, ClearPictureShowsTheBackgroundAndCanvasMakesAFreshWhiteBitmap) {
    AddTestPicture("red30x20", Filled(30, 20, Qt::red));
    ImageForm form("    Width = 48\n    Height = 73\n    Picture = \"test/red30x20\"\n");
    ASSERT_TRUE(form.image->HasPicture());
    form.image->ClearPicture();
    EXPECT_FALSE(form.image->HasPicture());
    EXPECT_EQ(GrabForm(form.form).pixelColor(15, 15), kFace);

    TCanvas* canvas = form.image->Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(form.image->HasPicture());
    QImage grab = GrabForm(form.form);
    EXPECT_EQ(CountPixels(grab, QRect(10, 10, 48, 73), [](QColor c) { return c == QColor(Qt::white); }), 48 * 73)
        << "a white bitmap of the image's own size, not the old picture's";
    EXPECT_EQ(grab.pixelColor(58, 83), kFace);

    canvas->Draw([](QPainter& painter) { painter.fillRect(0, 0, 4, 4, Qt::blue); });
    grab = GrabForm(form.form);
    EXPECT_EQ(grab.pixelColor(13, 13), QColor(Qt::blue));
    EXPECT_EQ(grab.pixelColor(14, 14), QColor(Qt::white));
}

TEST(Image, CanvasDrawsOnThePictureItHasWithoutChangingTheShared) {
    AddTestPicture("red30x20", Filled(30, 20, Qt::red));
    TImage* first = nullptr;
    TImage* second = nullptr;
    DesignedForm form(FormDesign("  object First: TImage\n    AutoSize = true\n    Picture = \"test/red30x20\"\n  end\n"
                                 "  object Second: TImage\n    Left = 50\n    AutoSize = true\n"
                                 "    Picture = \"test/red30x20\"\n  end\n"),
                      {Bind("First", first), Bind("Second", second)});
    first->Canvas()->Draw([](QPainter& painter) { painter.fillRect(0, 0, 2, 2, Qt::blue); });
    const QImage grab = GrabForm(form);
    EXPECT_EQ(grab.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(grab.pixelColor(5, 5), QColor(Qt::red)) << "the rest of the picture stays";
    EXPECT_EQ(grab.pixelColor(50, 0), QColor(Qt::red)) << "the other image's picture is its own";
}

TEST(Image, StretchedPixelCoversTheCurrentBoundsWhateverTheirSize) {
    AddTestPicture("black1x1", Filled(1, 1, Qt::black));
    ImageForm form("    Width = 100\n    Height = 8\n    Stretch = true\n    Picture = \"test/black1x1\"\n");
    auto black = [](QColor c) { return c == QColor(Qt::black); };
    EXPECT_EQ(CountPixels(GrabForm(form.form), QRect(0, 0, 200, 100), black), 100 * 8);

    // Narrowed from the left as the evaluation narrows a cover.
    form.image->SetWidth(34);
    form.image->SetLeft(76);
    QImage grab = GrabForm(form.form);
    EXPECT_EQ(CountPixels(grab, QRect(0, 0, 200, 100), black), 34 * 8);
    EXPECT_EQ(CountPixels(grab, QRect(76, 10, 34, 8), black), 34 * 8);

    form.image->SetWidth(0);
    EXPECT_EQ(CountPixels(GrabForm(form.form), QRect(0, 0, 200, 100), black), 0);
}

TEST(Image, UnknownPictureIsAnErrorNamingIt) {
    TImage* image = nullptr;
    try {
        DesignedForm form(FormDesign("  object Image: TImage\n    Picture = \"test/nothing\"\n  end\n"), {Bind("Image", image)});
        FAIL() << "no error";
    } catch (const Exception& error) {
        const std::string message = ShiftJisToUtf8(error.Message().View());
        EXPECT_NE(message.find("test/nothing"), std::string::npos) << message;
        EXPECT_NE(message.find("Image.Picture"), std::string::npos) << message;
    }
}
