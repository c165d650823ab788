#include "Scoring.h"

namespace {
bool CountsOnClick(const AnsiString& mark) { return !(mark == "@"); }
bool CountsOnTimeOut(const AnsiString& mark) { return mark == "A" || mark == "B"; }
}  // namespace

void ScoreAnswer(const TBody& body, int answer, std::int32_t hits[3], std::int32_t possible[3]) {
    for (int c = 0; c < 3; ++c)
        if (CountsOnClick(body.Marks[answer][c])) ++hits[c];
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            if (CountsOnClick(body.Marks[k][c])) ++possible[c];
}

void ScoreTimeOut(const TBody& body, std::int32_t possible[3]) {
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            if (CountsOnTimeOut(body.Marks[k][c])) ++possible[c];
}
