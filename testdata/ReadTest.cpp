#include "ReadTest.h"

#include "RandomSource.h"
#include "Shuffle.h"
#include "TestLimits.h"

std::optional<TestHeader> ReadHeaderTable(TTable* table, const TestLocation& location) {
    if (!location.Open(*table, "h")) return std::nullopt;
    CheckHeaderRecords(location, table->RecordCount());
    const TestHeader header = ReadTestHeader(table);
    table->Close();
    return header;
}

std::optional<std::vector<TBody>> ReadQuestionTable(TTable* table, const TestLocation& location) {
    if (!location.Open(*table, "b")) return std::nullopt;
    std::vector<TBody> bodies;
    ReadQuestionGroups(table, bodies);
    table->Close();
    return bodies;
}

void CheckQuestionBank(const TestLocation& location, const TestHeader& settings, std::size_t groups) {
    CheckQuestionGroups(location, groups);
    CheckQuestionLimits(location.TableName("h"), settings, groups);
}

void ShuffleQuestions(std::vector<TBody>& bodies, std::int32_t questionTotal, std::uint32_t seed,
                      std::vector<std::int32_t>& tablePositions) {
    RandomSource random;
    random.Seed(seed);
    ShuffleBodies(bodies, questionTotal, random, &tablePositions);
}

EvaluationSettings ReadEvaluation(TTable* table, const TestLocation& location, const TestHeader& settings) {
    CheckBandCount(location.TableName("h"), settings.EvaCount);
    EvaluationSettings evaluation;
    evaluation.bounds = MakeBandBounds(settings.EvaCount, settings.EvaList);
    if (location.Open(*table, "e")) {
        evaluation.comments = ReadBandTexts(table, location.TableName("e"));
        table->Close();
    }
    return evaluation;
}

LoadedTest ReadTest(TTable* table, const TestLocation& location, std::uint32_t seed) {
    LoadedTest test;
    test.seed = seed;
    if (std::optional<TestHeader> header = ReadHeaderTable(table, location)) {
        test.header = std::move(*header);
        test.headerRead = true;
    }
    std::optional<std::vector<TBody>> bodies = ReadQuestionTable(table, location);
    const bool questionsRead = bodies.has_value();
    if (questionsRead) test.bodies = std::move(*bodies);
    CheckQuestionBank(location, test.header, test.bodies.size());
    if (questionsRead) ShuffleQuestions(test.bodies, test.header.QuestionTotal, seed, test.tablePositions);
    EvaluationSettings evaluation = ReadEvaluation(table, location, test.header);
    test.bounds = evaluation.bounds;
    test.comments = std::move(evaluation.comments);
    return test;
}

LoadedTest ReadTest(const TestLocation& location, std::uint32_t seed) {
    TTable table;
    return ReadTest(&table, location, seed);
}
