#pragma once

#include <optional>

#include "platform/text/AnsiString.h"

// The shape of a comma list, in which every item is followed by a comma.
// A comma (0x2C) is never part of a double-byte character, so counting
// bytes counts the items.

// How many items the list holds: its commas.
int CommaCount(const AnsiString& list);

// The text after the last comma, when the list does not end with one:
// the last item, lacking its comma, which is never read.
std::optional<AnsiString> ItemWithoutComma(const AnsiString& list);
