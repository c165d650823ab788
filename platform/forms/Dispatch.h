#pragma once

#include "TObject.h"

// Runs an event handler the way every event of the class library runs: an
// Exception that escapes it is shown in the application's error box and
// the program goes on; the rest of that handler is skipped. An error raised
// while a form paints is shown once the paint is over, and only one such
// box is waiting or open at a time, so a paint that fails each time does
// not stack boxes.
void Dispatch(const TNotifyEvent& handler, TObject* sender);

// Marks the time a form paints, for the dispatch.
class PaintingScope {
public:
    PaintingScope();
    ~PaintingScope();
    PaintingScope(const PaintingScope&) = delete;
    PaintingScope& operator=(const PaintingScope&) = delete;

    static bool Active();
};
