// Loading a test into the quiz screen: its settings, its question bank,
// shuffled, and the start of the question cycle.

#include "Main.h"

#include "testdata/Evaluation.h"
#include "testdata/OpenTestTable.h"
#include "testdata/RandomSource.h"
#include "testdata/Shuffle.h"
#include "testdata/TestCode.h"
#include "testdata/TestHeader.h"
#include "testdata/TestLimits.h"

void TMainForm::LoadTest() {
    const AnsiString headerTable = TestTableName("h");
    const AnsiString questionTable = TestTableName("b");

    if (OpenTestTable(Table, headerTable, "")) {
        const TestHeader header = ReadTestHeader(Table);
        TestName = header.Name;
        CategoryCount = header.CategoryCount;
        CategoryList = header.CategoryList;
        QuestionTotal = header.QuestionTotal;
        OutCount = header.OutCount;
        TimeLimit = header.TimeLimit;
        EvaCount = header.EvaCount;
        EvaList = header.EvaList;
        Table->Close();
        SetCaption(TestName);
    }

    const bool questionsRead = OpenTestTable(Table, questionTable, "");
    if (questionsRead) {
        ReadQuestionGroups(Table, Bodies);
        Table->Close();
    }
    // The cycle asks Bodies[OUT] down to Bodies[1] and the shuffle draws
    // below TOTAL: a test whose values reach outside the bank is refused here.
    TestHeader limits;
    limits.CategoryCount = CategoryCount;
    limits.QuestionTotal = QuestionTotal;
    limits.OutCount = OutCount;
    CheckQuestionLimits(headerTable, limits, Bodies.size());
    if (questionsRead) {
        RandomSource random;
        Seed = SeedFromClock();
        random.Seed(Seed);
        ShuffleBodies(Bodies, QuestionTotal, random, &TablePositions);
    }
    CheckEvaluation(headerTable);

    for (std::int32_t c = 0; c < CategoryCount; ++c) {
        Hits[c] = 0;
        Possible[c] = 0;
    }
    QuestionsLeft = OutCount;
    SecondsLeft = TimeLimit;
    LimitTimer->SetEnabled(true);
    ShowQuestion();
}

// The evaluation screen refuses a test whose bands or comments break its
// limits; those are checked now, so such a test stops before its first
// question instead of after its last.
void TMainForm::CheckEvaluation(const AnsiString& headerTable) {
    CheckBandCount(headerTable, EvaCount);
    MakeBandBounds(EvaCount, EvaList);
    const AnsiString evaluationTable = TestTableName("e");
    if (OpenTestTable(Table, evaluationTable, "")) {
        CheckEvaluationRecords(evaluationTable, Table->RecordCount());
        Table->Close();
    }
}
