#pragma once

#include <cstdint>

#include "platform/text/AnsiString.h"
#include "TestHeader.h"
#include "TestLocation.h"

// The limits of the program's fixed-size data, checked where a test is
// read. A test that breaks one is refused with ETestError naming the table,
// the field, the value and the allowed range, or the table and its file.

constexpr std::int32_t kMaxCategories = 3;
constexpr std::int64_t kMaxEvaluationRecords = 20;

// The settings are read from the header table's first record, so it needs one.
void CheckHeaderRecords(const TestLocation& location, std::int64_t records);
// A question table without records has no group to ask.
void CheckQuestionGroups(const TestLocation& location, std::size_t groups);

// CATEGORYCOUNT at most 3, TOTAL at most the number of groups read, and OUT
// from 1 to one less than that number (the questions asked are the groups
// at positions OUT down to 1).
void CheckQuestionLimits(const AnsiString& headerTable, const TestHeader& header, std::size_t groups);
// Its last two checks, one at a time, for a tool that reports each of them.
void CheckQuestionTotal(const AnsiString& headerTable, std::int32_t questionTotal, std::size_t groups);
void CheckOutCount(const AnsiString& headerTable, std::int32_t outCount, std::size_t groups);

void CheckCategoryCount(const AnsiString& headerTable, std::int32_t categoryCount);
// EVACOUNT at most 19.
void CheckBandCount(const AnsiString& headerTable, std::int32_t evaCount);
// At most 20 evaluation records, one comment for each band.
void CheckEvaluationRecords(const AnsiString& evaluationTable, std::int64_t records);
