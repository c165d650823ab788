#pragma once

#include <span>
#include <string>

#include "ReportTest.h"
#include "record/Sitting.h"

// answers.csv, long format for a spreadsheet or a statistics program: one
// row per question asked in a sitting, in UTF-8 with a byte-order mark and
// CRLF line ends, every cell written as the record writes its cells.
// Columns: 受験 (the sitting's name), 順番 (from 1, in the order asked),
// 問題 (the group in table order), 答え (1, 2, 3 or t), ミリ秒, then the
// item score (1 or 0) in each category in use, headed by its name.

// The byte-order mark and the header row.
std::string AnswersHeader(const ReportTest& test);

// The rows of one sitting's questions, whose every group the test has.
std::string AnswerRows(const ReportTest& test, const std::string& sittingName, std::span<const QuestionOutcome> questions);
