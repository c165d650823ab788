#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BandTexts.h"
#include "Evaluation.h"
#include "TestHeader.h"
#include "TestLocation.h"
#include "platform/db/TTable.h"

// Reading a whole test, free of any window: the header, the question
// groups and their shuffle, the limits, and the early look at the
// evaluation, so that a test the evaluation screen would refuse stops
// before its first question. ReadTest runs the steps in the program's
// order; a tool that reports each finding apart calls the steps itself.
// Every step reads through `table`, which it leaves closed.

// A test as the program has it once started, and as its evaluation reads it.
struct LoadedTest {
    // The header's settings; their start values (texts empty, numbers 0)
    // where the header table did not open, as headerRead then says.
    TestHeader header;
    bool headerRead = false;
    std::vector<TBody> bodies;  // shuffled
    // The shuffle's seed, and where each position's group lay in table
    // order: bodies[p] is group tablePositions[p] + 1 of the table.
    std::uint32_t seed = 0;
    std::vector<std::int32_t> tablePositions;
    BandBounds bounds{};
    BandTexts comments;
};

// The header table's first record. A table without records is refused
// (CheckHeaderRecords).
std::optional<TestHeader> ReadHeaderTable(TTable* table, const TestLocation& location);

// The question table's groups in table order.
std::optional<std::vector<TBody>> ReadQuestionTable(TTable* table, const TestLocation& location);

// The limits the question cycle relies on: at least one group
// (CheckQuestionGroups), then CheckQuestionLimits.
void CheckQuestionBank(const TestLocation& location, const TestHeader& settings, std::size_t groups);

// Shuffles the first TOTAL groups with the generator seeded by seed, and
// gives for each position the table-order position of its group.
void ShuffleQuestions(std::vector<TBody>& bodies, std::int32_t questionTotal, std::uint32_t seed,
                      std::vector<std::int32_t>& tablePositions);

// What the evaluation screen will read: the band count and widths of the
// header, and the comment of every record of the evaluation table, each
// refused now as the screen would refuse it.
struct EvaluationSettings {
    BandBounds bounds{};
    BandTexts comments;
};
EvaluationSettings ReadEvaluation(TTable* table, const TestLocation& location, const TestHeader& settings);

// All of the above, in order. Raises the first error any of them raises.
LoadedTest ReadTest(TTable* table, const TestLocation& location, std::uint32_t seed);
// The same through a table component of its own, for a tool.
LoadedTest ReadTest(const TestLocation& location, std::uint32_t seed);
