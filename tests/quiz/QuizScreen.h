#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "ScreenPixels.h"
#include "TestTables.h"
#include "evaluation/Eva.h"
#include "platform/forms/Dispatch.h"
#include "quiz/Main.h"

struct MainFormInspector {
    static const std::vector<TBody>& Bodies(const TMainForm& form) { return form.Bodies; }
    static std::int32_t QuestionsLeft(const TMainForm& form) { return form.QuestionsLeft; }
    static std::uint32_t Seed(const TMainForm& form) { return form.Seed; }
    static std::int32_t SecondsLeft(const TMainForm& form) { return form.SecondsLeft; }
    static std::array<std::int32_t, 3> Hits(const TMainForm& form) { return {form.Hits[0], form.Hits[1], form.Hits[2]}; }
    static std::array<std::int32_t, 3> Possible(const TMainForm& form) {
        return {form.Possible[0], form.Possible[1], form.Possible[2]};
    }
};

// What one evaluation screen showed while it was open.
struct ShownEvaluation {
    std::string caption;
    std::string comment;
    std::array<std::string, 3> names;
    std::array<int, 3> coverLefts;
    std::array<int, 3> coverWidths;
    std::array<std::string, 3> digits;  // as EvaluationDigits reads them
    QImage grab;
};

// Records every evaluation screen shown modally while it lives, and closes
// it at once, as the test taker's "終了" would.
class EvaluationRecorder {
public:
    EvaluationRecorder();
    ~EvaluationRecorder();
    std::vector<ShownEvaluation> shown;
};

// The error boxes shown while it lives (texts in UTF-8).
class ErrorBoxes {
public:
    ErrorBoxes();
    ~ErrorBoxes();
    std::vector<std::string> captions;
    std::vector<std::string> texts;
};

inline void Tick(TTimer* timer) { Dispatch(timer->OnTimer, timer); }

