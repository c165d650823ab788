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

    // Exchanging two records exchanges their thirteen block pointers.
    friend void swap(TBody& a, TBody& b) noexcept {
        swap(a.Question, b.Question);
        for (int k = 0; k < 3; ++k) {
            swap(a.Answers[k], b.Answers[k]);
            for (int c = 0; c < 3; ++c) swap(a.Marks[k][c], b.Marks[k][c]);
        }
    }
};
