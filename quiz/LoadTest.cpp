// Loading a test into the quiz screen: its settings, its question bank,
// shuffled, and the start of the question cycle.

#include "Main.h"

#include "record/ExtraTimeOption.h"
#include "testdata/OwnOrderOption.h"
#include "testdata/RandomSource.h"
#include "testdata/ReadTest.h"
#include "testdata/SeatSeed.h"

void TMainForm::LoadTest() {
    // The reading refuses, before the first question, a test whose values
    // reach outside the bank or that the evaluation screen would refuse.
    // Whole seconds, unless each seat is to sit an order of its own.
    const std::uint32_t seed = OwnOrderArgument() ? SeatSeed() : SeedFromClock();
    LoadedTest test = ReadTest(Table, TestLocation::FromCommandLine(), seed);
    if (test.headerRead) {
        TestName = test.header.Name;
        CategoryCount = test.header.CategoryCount;
        CategoryList = test.header.CategoryList;
        QuestionTotal = test.header.QuestionTotal;
        OutCount = test.header.OutCount;
        TimeLimit = GrantedSeconds(test.header.TimeLimit, ExtraTimePercent.value_or(0));
        EvaCount = test.header.EvaCount;
        EvaList = test.header.EvaList;
        SetCaption(TestName);
    }
    Seed = test.seed;
    Bodies = std::move(test.bodies);
    TablePositions = std::move(test.tablePositions);
    Comments = std::move(test.comments);

    for (std::int32_t c = 0; c < CategoryCount; ++c) {
        Hits[c] = 0;
        Possible[c] = 0;
    }
    QuestionsLeft = OutCount;
    SecondsLeft = TimeLimit;
    LimitTimer->SetEnabled(true);
    ShowQuestion();
}
