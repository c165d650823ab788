#pragma once

#include <functional>
#include <string>

#include "platform/text/AnsiString.h"

// The application's error box: a modal message box with the stop icon and
// one OK button. caption and text are code page 932. The text goes to
// stderr too, in UTF-8, where it can be read even when no font can draw it
// in the box; before the toolkit's application exists it goes there alone.
void ShowErrorBox(const AnsiString& caption, const AnsiString& text);

// One line on stderr: the program's file name, ": " and utf8.
void WriteErrorLine(const std::string& utf8);

// Lets a test see the boxes instead of showing them; nullptr restores the
// real box.
void SetErrorBoxHandler(std::function<void(const AnsiString& caption, const AnsiString& text)> handler);
