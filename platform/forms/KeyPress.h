#pragma once

#include <chrono>

// A key as the forms take it, from the window's key event.
struct TKeyPress {
    enum Kind {
        Character,  // a key that types one character, without Ctrl or Alt
        Next,       // Tab, Right, Down
        Previous,   // Shift+Tab, Left, Up
        Activate,   // Space, Enter
        Other,
    };
    Kind kind = Other;
    char character = 0;  // for a Character key: its ASCII character, or 0 for any other
    bool repeated = false;
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
};
