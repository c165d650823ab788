#include "BandTexts.h"

#include "TestLimits.h"

BandTexts ReadBandTexts(TTable* table, const AnsiString& evaluationTable) {
    CheckEvaluationRecords(evaluationTable, table->RecordCount());
    BandTexts texts;
    while (!table->Eof()) {
        texts[static_cast<std::size_t>(table->RecNo() - 1)] = table->FieldByName("STR")->AsString();
        table->Next();
    }
    return texts;
}
