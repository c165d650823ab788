#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "evaluation/Eva.h"
#include "testdata/Evaluation.h"
#include "testdata/TBody.h"

class TMainForm;

// The quiz screen built from its design, offscreen, with no test loaded:
// each group is put on it with the screen's own routine and grabbed, so
// the picture is the window's pixels at the moment the group appears.
// Pictures are the bytes of PNG files.
class QuestionPictures {
public:
    QuestionPictures();
    ~QuestionPictures();
    // 777 x 596: body's question and answers, the countdown showing timeLimit.
    std::string Draw(const TBody& body, std::int32_t timeLimit);

private:
    std::unique_ptr<TMainForm> form_;
};

// The evaluation screen, 379 x 450, when every category in use scores the
// lower bound of band, clamped to 0..100; the comment is the one that
// score picks. Raises the screen's errors.
std::string DrawBand(const TEvaForm::GivenTest& test, const BandBounds& bounds, int band);

// The score DrawBand gives every category in use.
std::int32_t BandScore(const BandBounds& bounds, int band);
