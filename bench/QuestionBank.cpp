#include "QuestionBank.h"

#include "BenchTables.h"
#include "platform/db/TTable.h"
#include "testdata/OpenTestTable.h"
#include "testdata/RandomSource.h"
#include "testdata/Shuffle.h"
#include "testdata/TestHeader.h"

std::vector<TBody> ReadQuestionBank(const std::filesystem::path& folder) {
    TTable table;
    std::vector<TBody> bodies;
    if (OpenTestTableIn(&table, AnsiString(folder.string()), kQuestionTableName)) {
        ReadQuestionGroups(&table, bodies);
        table.Close();
    }
    return bodies;
}

void ShuffleQuestionBank(std::vector<TBody>& bodies, std::int32_t total) {
    RandomSource random;
    random.Seed(1700000000u);
    ShuffleBodies(bodies, total, random);
}
