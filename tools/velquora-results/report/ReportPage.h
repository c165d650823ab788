#pragma once

#include <string>

#include "ReportFigures.h"
#include "ReportTest.h"

// index.html: the report as a page in Japanese, with nothing to fetch and
// no script, laid out to print. Every chart stands beside a table of its
// numbers; figures are rounded for reading (statistics.json keeps them whole).
std::string ReportPage(const ReportTest& test, const ReportFigures& figures);

// The sentences the page uses for a flag and for a missing alpha.
std::string QuestionFlagText(const ReportTest& test, const QuestionFlagged& flag);
std::string SittingFlagText(SittingFlag flag);
std::string AlphaGapText(AlphaGap gap);
