#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "CheckedTest.h"

// Where a text of the test was read: its file, record (from 1) and field.
struct TextPlace {
    const std::string& file;
    std::int64_t record;
    const char* field;
};

// Hands each text that the screens draw as a caption to visit, in table
// order: the category names, each group's question and answers, the
// comments. An incomplete last group repeats its last record; that record
// is handed over once.
void ForEachCaptionText(const CheckedTest& test, const std::function<void(const AnsiString&, const TextPlace&)>& visit);
