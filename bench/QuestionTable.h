#pragma once

#include <string>
#include <vector>

// A question table as a test maker writes it: groups of four records (the
// question, then three answers), fields STR, CATEGORY0, CATEGORY1 and
// CATEGORY2. Texts are code page 932, STR at most 24 bytes, marks one byte
// ("@", "A" or "B"). The same count always gives the same records.
std::vector<std::vector<std::string>> MakeQuestionRecords(int count);

const std::vector<std::string>& QuestionFieldNames();
