#pragma once

#include "platform/text/AnsiString.h"

// A caption's text as a label or a button shows it: "&&" shows one "&" and a
// single "&" is not shown (it underlines the next character). Line breaks
// become "\n", or are dropped when the caption is drawn on one line. Works
// on code page 932 bytes: '&', '\r' and '\n' are never part of a
// double-byte character.
AnsiString ShownCaption(const AnsiString& caption, bool oneLine);
