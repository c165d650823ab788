#pragma once

#include <array>

#include "Evaluation.h"
#include "platform/db/TTable.h"

// The comments of the bands, band b's in position b; a band without a
// record has the empty text.
using BandTexts = std::array<AnsiString, kMaxBandTexts>;

// Reads the evaluation table from its current record to its end: the STR
// of record n is the comment of band n - 1. A table of more than 20
// records is refused before any is read (CheckEvaluationRecords, naming
// evaluationTable).
BandTexts ReadBandTexts(TTable* table, const AnsiString& evaluationTable);
