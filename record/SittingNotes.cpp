#include "SittingNotes.h"

#include "SittingIdentity.h"

void SittingNotes::Begin(WallClock wallClock) {
    begun_ = true;
    sitting_.began = wallClock;
    sitting_.sittingId = NewSittingId();
    sitting_.host = SeatHostName();
}

void SittingNotes::QuestionShown() { painted_.reset(); }

void SittingNotes::Painted(Moment at, WallClock wallClock) {
    if (painted_) return;
    painted_ = at;
    if (!begun_) Begin(wallClock);
}

void SittingNotes::QuestionEnded(std::int32_t group, int answer, Moment at) {
    const std::int64_t milliseconds =
        painted_ ? std::chrono::duration_cast<std::chrono::milliseconds>(at - *painted_).count() : 0;
    sitting_.questions.push_back({group, answer, milliseconds < 0 ? 0 : milliseconds});
    painted_.reset();
}

Sitting& SittingNotes::End(WallClock wallClock) {
    if (!begun_) Begin(wallClock);  // never seen: it began as it ended
    ended_ = true;
    sitting_.ended = wallClock;
    return sitting_;
}
