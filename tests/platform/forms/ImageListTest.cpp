// Image lists: masked and unmasked drawing, indices out of range, cell sizes.

#include <gtest/gtest.h>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TCanvas.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TImageList.h"
#include "platform/text/Exception.h"
#include "platform/text/CodePage.h"

namespace {
// Left half transparent, right half opaque red.
QImage HalfRed() {
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) image.setPixelColor(x, y, Qt::red);
    return image;
}

struct ListForm {
    explicit ListForm(bool masked)
        : form(FormDesign("  object Target: TImage\n    Width = 8\n    Height = 4\n  end\n"
                          "  object List: TImageList\n    Width = 8\n    Height = 4\n    Masked = " +
                          std::string(masked ? "true" : "false") + "\n    Images = [\"test/halfred\"]\n  end\n"),
               {Bind("Target", target), Bind("List", list)}) {}
    TImage* target = nullptr;
    TImageList* list = nullptr;
    DesignedForm form;
};
}  // namespace

TEST(ImageList, MaskedListLeavesTransparentPixelsUndrawn) {
    AddTestPicture("halfred", HalfRed());
    ListForm form(true);
    EXPECT_EQ(form.list->Count(), 1);
    EXPECT_EQ(form.list->Width(), 8);
    EXPECT_EQ(form.list->Height(), 4);
    form.list->Draw(form.target->Canvas(), 0, 0, 0);
    const QImage grab = GrabForm(form.form);
    EXPECT_EQ(grab.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(6, 1), QColor(Qt::red));
}

TEST(ImageList, UnmaskedListDrawsTheWholeCell) {
    AddTestPicture("halfred", HalfRed());
    ListForm form(false);
    form.list->Draw(form.target->Canvas(), 0, 0, 0);
    const QImage grab = GrabForm(form.form);
    EXPECT_EQ(grab.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(grab.pixelColor(6, 1), QColor(Qt::red));
}

TEST(ImageList, IndexOutsideTheListDrawsNothing) {
    AddTestPicture("halfred", HalfRed());
    ListForm form(false);
    for (int index : {-1, 1, 10}) form.list->Draw(form.target->Canvas(), 0, 0, index);
    EXPECT_EQ(CountPixels(GrabForm(form.form), QRect(0, 0, 8, 4), [](QColor c) { return c == QColor(Qt::white); }), 32);
}

TEST(ImageList, DrawsAtThePointGiven) {
    AddTestPicture("halfred", HalfRed());
    ListForm form(true);
    form.list->Draw(form.target->Canvas(), -4, 1, 0);
    const QImage grab = GrabForm(form.form);
    EXPECT_EQ(grab.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(0, 1), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(5, 1), QColor(Qt::white));
}

TEST(ImageList, PictureOfAnotherSizeIsAnError) {
    AddTestPicture("halfred", HalfRed());
    TImageList* list = nullptr;
    try {
        DesignedForm form(FormDesign("  object List: TImageList\n    Width = 9\n    Height = 4\n"
                                     "    Images = [\"test/halfred\"]\n  end\n"),
                          {Bind("List", list)});
        FAIL() << "no error";
    } catch (const Exception& error) {
        const std::string message = ShiftJisToUtf8(error.Message().View());
        EXPECT_NE(message.find("TestForm.List"), std::string::npos) << message;
        EXPECT_NE(message.find("test/halfred"), std::string::npos) << message;
    }
}
