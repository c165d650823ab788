// The seven-segment digits of both screens: exact colours, the segments
// each digit lights, and for the score digits a transparent background.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "LoadPicture.h"

namespace {

constexpr QRgb Lit = qRgb(236, 152, 0);
constexpr QRgb Unlit = qRgb(38, 0, 0);

enum Segment { A, B, C, D, E, F, G };

// Segments a (top), b (top right), c (bottom right), d (bottom),
// e (bottom left), f (top left), g (middle) that digit n lights.
const std::array<std::string, 10> LitSegments = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg",
};

// A pixel near the middle of each segment, a to g, at 1x.
constexpr std::array<QPoint, 7> QuizSegmentMiddles = {
    QPoint(26, 5), QPoint(41, 20), QPoint(39, 52), QPoint(21, 68), QPoint(6, 52), QPoint(8, 20), QPoint(24, 36),
};
constexpr std::array<QPoint, 7> EvaSegmentMiddles = {
    QPoint(13, 2), QPoint(20, 10), QPoint(19, 24), QPoint(10, 32), QPoint(3, 24), QPoint(4, 10), QPoint(12, 17),
};

std::string Describe(QRgb pixel)
{
    return std::to_string(qRed(pixel)) + "," + std::to_string(qGreen(pixel)) + "," + std::to_string(qBlue(pixel)) +
           " alpha " + std::to_string(qAlpha(pixel));
}

// The middle of each segment shows lit or unlit as the digit requires; at
// 2x the layout pixel becomes a 2 x 2 block, of which the lower right one is
// checked.
void ExpectSegments(const QImage& image, int digit, int scale, const std::array<QPoint, 7>& middles)
{
    for (int segment = A; segment <= G; ++segment) {
        const bool lit = LitSegments[digit].find(static_cast<char>('a' + segment)) != std::string::npos;
        const QPoint at = middles[segment] * scale + QPoint(scale - 1, scale - 1);
        const QRgb pixel = image.pixel(at);
        EXPECT_EQ(pixel, (lit ? Lit : Unlit) | 0xff000000)
            << "digit " << digit << " segment " << static_cast<char>('a' + segment) << ": " << Describe(pixel);
    }
}

class DigitTest : public testing::TestWithParam<int> {};

TEST_P(DigitTest, QuizDigitsUseThreeColoursAndLightTheirSegments)
{
    const int s = GetParam();
    for (int digit = 0; digit <= 9; ++digit) {
        const QImage image = LoadPicture(PictureName("quiz/digit" + QString::number(digit), s));
        ASSERT_FALSE(image.isNull()) << digit;
        ASSERT_EQ(image.size(), QSize(48, 73) * s);
        int lit = 0;
        int unlit = 0;
        QRect drawn;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                ASSERT_TRUE(pixel == (Lit | 0xff000000) || pixel == (Unlit | 0xff000000) || pixel == 0xff000000)
                    << "digit " << digit << " at " << x << "," << y << ": " << Describe(pixel);
                lit += pixel == (Lit | 0xff000000);
                unlit += pixel == (Unlit | 0xff000000);
                if (pixel != 0xff000000)
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        EXPECT_GT(lit, 0) << digit;
        if (digit != 8) {
            EXPECT_GT(unlit, 0) << digit;
        }
        // The digit fills its cell almost to the edges.
        EXPECT_LE(drawn.left(), 2 * s) << digit;
        EXPECT_LE(drawn.top(), 2 * s) << digit;
        EXPECT_GE(drawn.right(), 45 * s) << digit;
        EXPECT_GE(drawn.bottom(), 70 * s) << digit;
        ExpectSegments(image, digit, s, QuizSegmentMiddles);
    }
}

// Segments are 8 pixels thick, and the digit leans right by about 5 pixels
// from bottom to top.
TEST_P(DigitTest, QuizDigitSegmentsAreEightPixelsThickAndLeanRight)
{
    const int s = GetParam();
    const QImage image = LoadPicture(PictureName("quiz/digit8", s));
    ASSERT_FALSE(image.isNull());
    const auto litRun = [&](int y, int fromX) {
        int x = fromX;
        while (x > 0 && image.pixel(x - 1, y) == (Lit | 0xff000000))
            --x;
        int run = 0;
        while (x + run < image.width() && image.pixel(x + run, y) == (Lit | 0xff000000))
            ++run;
        return std::pair(x, run);
    };
    // Across the left segments, at the height of segment f and of segment e.
    const auto [upperLeft, upperWidth] = litRun(20 * s, 8 * s);
    const auto [lowerLeft, lowerWidth] = litRun(52 * s, 6 * s);
    EXPECT_NEAR(upperWidth, 8 * s, s);
    EXPECT_NEAR(lowerWidth, 8 * s, s);
    // 32 of the 71 rows between the two: about 2.25 of the 5 pixels.
    EXPECT_NEAR(upperLeft - lowerLeft, 2.25 * s, s);

    // Down the middle of segment a, its thickness.
    int top = 0;
    while (image.pixel(26 * s, top) != (Lit | 0xff000000))
        ++top;
    int height = 0;
    while (image.pixel(26 * s, top + height) == (Lit | 0xff000000))
        ++height;
    EXPECT_NEAR(height, 8 * s, s);
}

TEST_P(DigitTest, EvaluationDigitsAreOpaqueOnlyInTheirSegments)
{
    const int s = GetParam();
    // The box every segment pixel lies in: x 1-22 and y 1-33 at 1x.
    const QRect box(QPoint(1, 1) * s, QPoint(23, 34) * s - QPoint(1, 1));
    for (int digit = 0; digit <= 9; ++digit) {
        const QImage image = LoadPicture(PictureName("eva/digit" + QString::number(digit), s));
        ASSERT_FALSE(image.isNull()) << digit;
        ASSERT_EQ(image.size(), QSize(25, 35) * s);
        QRect drawn;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                ASSERT_TRUE(pixel == (Lit | 0xff000000) || pixel == (Unlit | 0xff000000))
                    << "digit " << digit << " at " << x << "," << y << ": " << Describe(pixel);
                ASSERT_TRUE(box.contains(x, y)) << "digit " << digit << " at " << x << "," << y;
                drawn |= QRect(x, y, 1, 1);
            }
        }
        // The digit spans the box, but for the tips of its slanted corners.
        EXPECT_GE(drawn.width(), box.width() - 2) << digit;
        EXPECT_GE(drawn.height(), box.height() - 2) << digit;
        ExpectSegments(image, digit, s, EvaSegmentMiddles);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DigitTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param) + "x"; });

} // namespace
