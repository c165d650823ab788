#pragma once

// Where the screens draw a test's texts, as their designs place them. All
// these texts are drawn in the designs' gothic, bold.
namespace ScreenPlaces {
// The question: StrLabel, wrapped at its width; lines below its bottom are cut off.
constexpr int kQuestionWidth = 681;
constexpr int kQuestionHeight = 281;
constexpr int kQuestionFontHeight = 24;

// An answer: SpeedButton1..3, one line from one pixel inside the frame
// (Margin 0), cut at the button's right edge.
constexpr int kAnswerWidth = 720;
constexpr int kAnswerTextLeft = 1;
constexpr int kAnswerFontHeight = 16;

// A category name: Label1..3 of the evaluation, sized to their text and
// growing right; the row's digit window starts 3 pixels left of its
// hundreds digit.
constexpr int kCategoryLeft = 52;
constexpr int kDigitWindowLeft = 275;
constexpr int kCategoryFontHeight = 16;

// A comment: EvaLabel, wrapped at its width; lines below its bottom are cut off.
constexpr int kCommentWidth = 345;
constexpr int kCommentHeight = 81;
constexpr int kCommentFontHeight = 16;
}  // namespace ScreenPlaces
