#pragma once

#include "platform/text/AnsiString.h"

// One question with its three answers and their marks, as one group of
// four records of the question table gives it. A plain value of thirteen
// texts: records are only ever copied or exchanged whole.
struct TBody {
    AnsiString Question;
    AnsiString Answers[3];
    // Marks[k][c]: the mark of answer k in category c ("A", "B", or "@" for none).
    AnsiString Marks[3][3];
};
