#pragma once

#include "platform/text/AnsiString.h"

// Takes the next item from the front of a comma list, in which every item
// is followed by a comma, the last one too. The item is the text before the
// first comma, never trimmed; it and its comma leave the list. A list with
// no comma left gives the empty text and stays as it is.
AnsiString TakeCommaItem(AnsiString& list);
