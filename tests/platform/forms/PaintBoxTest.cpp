// Paint boxes: OnPaint draws them each time they are painted, on a
// transparent backing; a drawing outside a paint shows until the next paint.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QtTest/QTest>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TCanvas.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TPaintBox.h"

namespace {
struct BoxForm {
    BoxForm()
        : form(FormDesign("  object Back: TImage\n    Picture = \"test/blue40x40\"\n    AutoSize = true\n  end\n"
                          "  object Box: TPaintBox\n    Left = 10\n    Top = 10\n    Width = 20\n    Height = 20\n"
                          "    OnPaint = BoxPaint\n  end\n",
                          40, 40),
               {Bind("Back", back), Bind("Box", box), Handler("BoxPaint", [this](TObject* sender) {
                    ++paints;
                    EXPECT_EQ(sender, box);
                    box->Canvas()->Draw([](QPainter& painter) { painter.fillRect(0, 0, 5, 5, Qt::red); });
                })}) {}
    static bool Prepared() {
        QImage blue(40, 40, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        AddTestPicture("blue40x40", blue);
        return true;
    }
    bool prepared = Prepared();
    TImage* back = nullptr;
    TPaintBox* box = nullptr;
    int paints = 0;
    DesignedForm form;
};
}  // namespace

TEST(PaintBox, EachPaintStartsTransparentAndCallsOnPaint) {
    BoxForm form;
    QImage grab = GrabForm(form.form);
    EXPECT_EQ(form.paints, 1);
    EXPECT_EQ(grab.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(15, 15), QColor(Qt::blue)) << "a paint box has no background";

    grab = GrabForm(form.form);
    EXPECT_EQ(form.paints, 2);
    EXPECT_EQ(grab.pixelColor(10, 10), QColor(Qt::red));
}

TEST(PaintBox, DrawingOutsideAPaintShowsUntilTheNextPaint) {
    BoxForm form;
    form.form.Show();
    QApplication::processEvents();
    const int paints = form.paints;
    form.box->Canvas()->Draw([](QPainter& painter) { painter.fillRect(10, 10, 3, 3, Qt::green); });
    QImage grab = GrabForm(form.form);
    EXPECT_EQ(form.paints, paints) << "what was drawn shows without a new paint";
    EXPECT_EQ(grab.pixelColor(20, 20), QColor(Qt::green));

    form.box->Invalidate();
    grab = GrabForm(form.form);
    EXPECT_EQ(form.paints, paints + 1);
    EXPECT_EQ(grab.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(grab.pixelColor(10, 10), QColor(Qt::red));
}

TEST(PaintBox, DrawingOnAHiddenFormIsReplacedByTheFirstPaint) {
    BoxForm form;
    form.box->Canvas()->Draw([](QPainter& painter) { painter.fillRect(10, 10, 3, 3, Qt::green); });
    const QImage grab = GrabForm(form.form);
    EXPECT_EQ(form.paints, 1);
    EXPECT_EQ(grab.pixelColor(20, 20), QColor(Qt::blue));
}
