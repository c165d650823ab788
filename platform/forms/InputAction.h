#pragma once

#include <chrono>

// What gave a control its click, so that a handler can tell a deliberate
// action from one that lingers: a key's auto-repeat, a mouse button that
// went down before the screen changed, the second click of a double-click.
enum class TInputSource {
    Program,  // the program's own call of Click: no person behind it
    Mouse,
    Key,
    Reader,  // a screen reader's press action
};

struct TInputAction {
    TInputSource source = TInputSource::Program;
    // When the mouse button or the key went down, or the reader asked.
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    // The key is held down and this press is the toolkit's auto-repeat.
    bool repeated = false;
};

// The longest time between two clicks that the desktop takes for a double-click.
std::chrono::milliseconds DoubleClickInterval();
