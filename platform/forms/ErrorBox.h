#pragma once

#include <functional>

#include "platform/text/AnsiString.h"

// The application's error box: a modal message box with the stop icon and
// one OK button. caption and text are code page 932.
void ShowErrorBox(const AnsiString& caption, const AnsiString& text);

// Lets a test see the boxes instead of showing them; nullptr restores the
// real box.
void SetErrorBoxHandler(std::function<void(const AnsiString& caption, const AnsiString& text)> handler);
