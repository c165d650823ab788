#pragma once

#include <string>

#include "ReportFigures.h"

// statistics.json: every figure of the report, numbers at full precision
// (the shortest text that reads back as the same double), null for an
// undefined one. The keys are the README's.
std::string StatisticsJson(const ReportFigures& figures);

// The names the file gives the flags.
const char* QuestionFlagKey(const QuestionFlagged& flag);
const char* SittingFlagKey(SittingFlag flag);
