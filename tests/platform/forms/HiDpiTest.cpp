// On a display that scales by 2 the windows use the pictures drawn at twice
// the size, while the layout stays in the designs' pixels.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QPixmap>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/PictureCache.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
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
