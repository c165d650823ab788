#include "ScreenPictures.h"

#include <algorithm>

#include "platform/forms/FormPicture.h"
#include "quiz/Main.h"

QuestionPictures::QuestionPictures() : form_(std::make_unique<TMainForm>(nullptr, TMainForm::WithoutTest{})) {}

QuestionPictures::~QuestionPictures() = default;

std::string QuestionPictures::Draw(const TBody& body, std::int32_t timeLimit) {
    form_->ShowGroup(body, timeLimit);
    return FormPicturePng(*form_);
}

std::int32_t BandScore(const BandBounds& bounds, int band) { return std::clamp(bounds[band], 0, 100); }

std::string DrawBand(const TEvaForm::GivenTest& test, const BandBounds& bounds, int band) {
    // A score of s points is s hits of 100 possible.
    std::int32_t hits[3] = {0, 0, 0};
    std::int32_t possible[3] = {0, 0, 0};
    for (std::int32_t c = 0; c < std::min(test.categoryCount, 3); ++c) {
        hits[c] = BandScore(bounds, band);
        possible[c] = 100;
    }
    TEvaForm form(nullptr, hits, possible, test);
    return FormPicturePng(form);
}

