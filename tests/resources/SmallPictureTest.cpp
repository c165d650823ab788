// Every embedded picture at both scales, and the small pictures the screens
// lay over their backgrounds: the gauge, its cover, the close box and the
// close button.

#include <gtest/gtest.h>

#include <cmath>

#include "LoadPicture.h"

namespace {

struct Expected {
    const char* stem;
    QSize size;  // at 1x
    bool alpha;  // whether the file keeps transparency
};

const Expected AllPictures[] = {
    {"quiz/background", {777, 595}, false}, {"quiz/close", {19, 17}, false},
    {"quiz/digit0", {48, 73}, false},       {"quiz/digit1", {48, 73}, false},
    {"quiz/digit2", {48, 73}, false},       {"quiz/digit3", {48, 73}, false},
    {"quiz/digit4", {48, 73}, false},       {"quiz/digit5", {48, 73}, false},
    {"quiz/digit6", {48, 73}, false},       {"quiz/digit7", {48, 73}, false},
    {"quiz/digit8", {48, 73}, false},       {"quiz/digit9", {48, 73}, false},
    {"eva/background", {380, 450}, false},  {"eva/gauge", {200, 8}, false},
    {"eva/cover", {1, 1}, false},           {"eva/closebutton", {152, 40}, false},
    {"eva/digit0", {25, 35}, true},         {"eva/digit1", {25, 35}, true},
    {"eva/digit2", {25, 35}, true},         {"eva/digit3", {25, 35}, true},
    {"eva/digit4", {25, 35}, true},         {"eva/digit5", {25, 35}, true},
    {"eva/digit6", {25, 35}, true},         {"eva/digit7", {25, 35}, true},
    {"eva/digit8", {25, 35}, true},         {"eva/digit9", {25, 35}, true},
};

TEST(PicturesTest, EveryPictureIsEmbeddedAtBothScales)
{
    for (const Expected& expected : AllPictures) {
        for (const int scale : {1, 2}) {
            const QString name = PictureName(expected.stem, scale);
            const QImage image = LoadStoredPicture(name);
            ASSERT_FALSE(image.isNull()) << name.toStdString();
            EXPECT_EQ(image.size(), expected.size * scale) << name.toStdString();
            EXPECT_EQ(image.hasAlphaChannel(), expected.alpha) << name.toStdString();
        }
    }
}

class SmallPictureTest : public testing::TestWithParam<int> {};

TEST_P(SmallPictureTest, GaugeRampsFromYellowToRedAlikeInEveryRow)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("eva/gauge", s));
    ASSERT_FALSE(image.isNull());
    const int last = image.width() - 1;
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 251, 0));
    EXPECT_EQ(image.pixel(last, image.height() - 1), qRgb(255, 7, 0));
    for (int x = 0; x <= last; ++x) {
        const int green = static_cast<int>(std::lround(251.0 - 244.0 * x / last));
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, green, 0)) << x << "," << y;
    }
}

TEST_P(SmallPictureTest, CoverIsBlack)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("eva/cover", s));
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
}

// Counts the pixels of an area whose grey lies within [low, high].
int CountGreys(const QImage& image, const QRect& area, int low, int high)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
            count += qRed(pixel) >= low && qRed(pixel) <= high;
        }
    return count;
}

// The caption is black and sits in the middle of the plate; the plate's
// rim stays metal, lighter at the top left than at the bottom right.
TEST_P(SmallPictureTest, CloseButtonShowsBlackCaptionOnRaisedPlate)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("eva/closebutton", s));
    ASSERT_FALSE(image.isNull());
    const QRect middle(QPoint(56, 12) * s, QPoint(96, 28) * s);
    EXPECT_GT(CountGreys(image, middle, 0, 40), 40 * s * s);
    const QRect left(QPoint(4, 4) * s, QPoint(50, 35) * s);
    const QRect right(QPoint(102, 4) * s, QPoint(147, 35) * s);
    EXPECT_EQ(CountGreys(image, left, 0, 100), 0);
    EXPECT_EQ(CountGreys(image, right, 0, 100), 0);

    const int w = image.width();
    const int h = image.height();
    EXPECT_GT(qRed(image.pixel(w / 3, 0)), qRed(image.pixel(w / 3, h - 1)) + 60);
    EXPECT_GT(qRed(image.pixel(0, h / 2)), qRed(image.pixel(w - 1, h / 2)) + 60);
}

// An engraved cross: dark grooves meeting in the middle, white beside
// them, and plain metal in the corners.
TEST_P(SmallPictureTest, CloseBoxShowsEngravedCross)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("quiz/close", s));
    ASSERT_FALSE(image.isNull());
    const QRect all = image.rect();
    EXPECT_LT(qRed(image.pixel(QPoint(9, 8) * s)), 110);
    EXPECT_GT(CountGreys(image, all, 0, 110), 14 * s * s);
    EXPECT_GT(CountGreys(image, all, 235, 255), 6 * s * s);
    for (const QPoint corner : {QPoint(1, 1), QPoint(17, 1), QPoint(1, 15), QPoint(17, 15)}) {
        const int grey = qRed(image.pixel(corner * s));
        EXPECT_TRUE(grey >= 120 && grey <= 210) << corner.x() << "," << corner.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SmallPictureTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param) + "x"; });

} // namespace
