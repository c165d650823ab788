#pragma once

#include <cstdint>
#include <vector>

#include "platform/db/TTable.h"
#include "TBody.h"

// The settings of a test, as its header table's first record holds them.
struct TestHeader {
    AnsiString Name;                 // NAME
    std::int32_t CategoryCount = 0;  // CATEGORYCOUNT
    AnsiString CategoryList;         // CATEGORY
    std::int32_t QuestionTotal = 0;  // TOTAL
    std::int32_t OutCount = 0;       // OUT
    std::int32_t TimeLimit = 0;      // LIMIT
    std::int32_t EvaCount = 0;       // EVACOUNT
    AnsiString EvaList;              // EVA
};

// Reads the eight fields of the current record, in the order above.
TestHeader ReadTestHeader(TTable* table);

// Reads the question table from its current record to its end, in groups of
// four records: the question, then three answers with their marks. Eof is
// tested only before a group, so an incomplete last group is completed from
// the last record, which stays current once Next has reached it.
void ReadQuestionGroups(TTable* table, std::vector<TBody>& bodies);
