#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "Sitting.h"

// A sitting as it runs: the quiz screen tells it when each question is put
// on screen, when the screen is painted, and how each question ends. A
// question's time runs from its first paint, and the first paint of the
// first question begins the sitting. The clocks are the caller's, so that
// the notes can be checked without waiting.
class SittingNotes {
public:
    using Moment = std::chrono::steady_clock::time_point;
    using WallClock = std::chrono::system_clock::time_point;

    // A new question is on screen and not painted yet.
    void QuestionShown();
    // The screen was painted; only the first paint of each question counts.
    void Painted(Moment at, WallClock wallClock);
    // The question on screen ended with answer (0..2, or
    // QuestionOutcome::kTimeOut). One that ends before it was ever painted
    // took 0 ms.
    void QuestionEnded(std::int32_t group, int answer, Moment at);
    // The sitting is over at wallClock: its times and questions, for the
    // caller to fill in the rest.
    Sitting& End(WallClock wallClock);

    bool Ended() const { return ended_; }

private:
    // The sitting begins: its time, its key and its seat.
    void Begin(WallClock wallClock);

    Sitting sitting_;
    std::optional<Moment> painted_;
    bool begun_ = false;
    bool ended_ = false;
};
