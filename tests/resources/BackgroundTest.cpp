// The backgrounds of both screens: the black windows the screens write and
// draw into, the sunk and raised edges around them, and neutral metal.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LoadPicture.h"

namespace {

int Grey(const QImage& image, int x, int y)
{
    return qRed(image.pixel(x, y));
}

bool IsBlack(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xffffff) == 0;
}

// The device pixels that a layout rectangle (inclusive) covers at a scale.
QRect AtScale(const QRect& layout, int scale)
{
    return {layout.x() * scale, layout.y() * scale, layout.width() * scale, layout.height() * scale};
}

double MeanGrey(const QImage& image, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += Grey(image, x, y);
    return sum / (area.width() * area.height());
}

// Every pixel of the window is pure black, every pixel that touches it from
// outside is not, and the shadow above and left of it is darker than the
// highlight below and right of it.
void ExpectSunkWindow(const QImage& image, const QRect& device)
{
    int notBlack = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            notBlack += !IsBlack(image, x, y);
    EXPECT_EQ(notBlack, 0) << "inside the window at " << device.x() << "," << device.y();

    for (int x = device.left(); x <= device.right(); ++x) {
        EXPECT_FALSE(IsBlack(image, x, device.top() - 1)) << x;
        EXPECT_FALSE(IsBlack(image, x, device.bottom() + 1)) << x;
    }
    for (int y = device.top(); y <= device.bottom(); ++y) {
        EXPECT_FALSE(IsBlack(image, device.left() - 1, y)) << y;
        EXPECT_FALSE(IsBlack(image, device.right() + 1, y)) << y;
    }

    const auto row = [&](int y) { return QRect(device.left(), y, device.width(), 1); };
    const auto column = [&](int x) { return QRect(x, device.top(), 1, device.height()); };
    const double top = MeanGrey(image, row(device.top() - 1));
    const double left = MeanGrey(image, column(device.left() - 1));
    const double bottom = MeanGrey(image, row(device.bottom() + 1));
    const double right = MeanGrey(image, column(device.right() + 1));
    EXPECT_LT(top + 40, bottom);
    EXPECT_LT(left + 40, right);
    EXPECT_LT(top + 40, right);
    EXPECT_LT(left + 40, bottom);
}

// All greys neutral; outside the black windows the metal stays within a
// light grey range, with most of it near the middle of that range.
void ExpectNeutralMetal(const QImage& image, const std::vector<QRect>& blackWindows)
{
    std::vector<int> metal;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            const bool inWindow = std::any_of(blackWindows.begin(), blackWindows.end(),
                                              [&](const QRect& window) { return window.contains(x, y); });
            if (!inWindow)
                metal.push_back(qRed(pixel));
        }
    }
    const auto [darkest, lightest] = std::minmax_element(metal.begin(), metal.end());
    EXPECT_GE(*darkest, 50);
    EXPECT_LE(*lightest, 240);
    std::nth_element(metal.begin(), metal.begin() + metal.size() / 2, metal.end());
    const int median = metal[metal.size() / 2];
    EXPECT_GE(median, 155);
    EXPECT_LE(median, 185);
}

// The outer edge is raised: its top and left rows are lighter than its
// bottom and right rows.
void ExpectRaisedEdge(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    const double top = MeanGrey(image, QRect(0, 0, w, 1));
    const double left = MeanGrey(image, QRect(0, 0, 1, h));
    const double bottom = MeanGrey(image, QRect(0, h - 1, w, 1));
    const double right = MeanGrey(image, QRect(w - 1, 0, 1, h));
    EXPECT_GT(top, bottom + 40);
    EXPECT_GT(left, right + 40);
}

// A stretch of metal with nothing on it: no pixel strays far from the
// metal's own range.
void ExpectPlainMetal(const QImage& image, const QRect& device)
{
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            ASSERT_TRUE(Grey(image, x, y) >= 120 && Grey(image, x, y) <= 210) << x << "," << y;
}

class BackgroundTest : public testing::TestWithParam<int> {};

TEST_P(BackgroundTest, QuizDisplayAreaIsSunkAndBlack)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("quiz/background", s));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(777, 595) * s);

    const QRect display = AtScale(QRect(QPoint(16, 27), QPoint(758, 427)), s);
    if (s == 2) {
        EXPECT_EQ(display, QRect(QPoint(32, 54), QPoint(1517, 855)));
    }
    for (const QPoint corner : {display.topLeft(), display.topRight(), display.bottomLeft(), display.bottomRight(),
                                display.center()})
        EXPECT_TRUE(IsBlack(image, corner.x(), corner.y())) << corner.x() << "," << corner.y();
    ExpectSunkWindow(image, display);

    // The shadow along the top is two to three pixels wide: darker than the
    // metal for two rows, and back to metal within four.
    const int x = display.center().x();
    const double metal = MeanGrey(image, QRect(display.left(), (display.top() - 8 * s), display.width(), s));
    EXPECT_LT(MeanGrey(image, QRect(display.left(), display.top() - 2 * s, display.width(), 2 * s)), metal - 20);
    EXPECT_GT(Grey(image, x, display.top() - 5 * s), 110);

    ExpectNeutralMetal(image, {display});
    ExpectRaisedEdge(image);
    // Where the answer buttons lie the metal is bare.
    ExpectPlainMetal(image, QRect(QPoint(4 * s, 431 * s), QPoint(772 * s, 590 * s)));
}

TEST_P(BackgroundTest, EvaluationWindowsAndSlotsAreSunkAndBlack)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("eva/background", s));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(380, 450) * s);

    std::vector<QRect> windows;
    for (const int row : {0, 1, 2}) {
        const int down = row * 85;
        windows.push_back(AtScale(QRect(QPoint(34, 71 + down), QPoint(250, 82 + down)), s));
        windows.push_back(AtScale(QRect(QPoint(275, 38 + down), QPoint(354, 81 + down)), s));
    }
    EXPECT_EQ(windows[0].size(), QSize(217, 12) * s);
    EXPECT_EQ(windows[1].size(), QSize(80, 44) * s);
    for (const QRect& window : windows) {
        for (const QPoint corner : {window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight()})
            EXPECT_TRUE(IsBlack(image, corner.x(), corner.y())) << corner.x() << "," << corner.y();
        ExpectSunkWindow(image, window);
    }

    ExpectNeutralMetal(image, windows);
    ExpectRaisedEdge(image);
    // Below the comment panel, where the close button lies, the metal is
    // bare.
    ExpectPlainMetal(image, QRect(QPoint(4 * s, 386 * s), QPoint(375 * s, 445 * s)));
}

// The four panels are outlined by an engraved line: across each of its
// sides, two dark pixels and then a light one on the lower or right side.
TEST_P(BackgroundTest, EvaluationPanelsAreEngraved)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("eva/background", s));
    ASSERT_FALSE(image.isNull());

    struct Crossing {
        QPoint start;  // the first dark pixel, in layout pixels
        QPoint step;   // towards the light line
    };
    const std::vector<Crossing> crossings = {
        {{150, 22}, {0, 1}},  {{150, 96}, {0, 1}},  {{7, 60}, {1, 0}},   {{370, 60}, {1, 0}},
        {{150, 107}, {0, 1}}, {{150, 192}, {0, 1}}, {{150, 266}, {0, 1}}, {{150, 286}, {0, 1}},
        {{150, 380}, {0, 1}}, {{9, 330}, {1, 0}},   {{368, 330}, {1, 0}},
    };
    for (const Crossing& crossing : crossings) {
        const QPoint first = crossing.start * s;
        const QPoint before = first - crossing.step;
        const QPoint light = first + crossing.step * 2 * s;
        const QPoint after = light + crossing.step * s;
        const int metal = (Grey(image, before.x(), before.y()) + Grey(image, after.x(), after.y())) / 2;
        for (int i = 0; i < 2 * s; ++i) {
            const QPoint dark = first + crossing.step * i;
            EXPECT_LT(Grey(image, dark.x(), dark.y()), metal - 40) << dark.x() << "," << dark.y();
        }
        EXPECT_GT(Grey(image, light.x(), light.y()), metal + 15) << light.x() << "," << light.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, BackgroundTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param) + "x"; });

} // namespace
