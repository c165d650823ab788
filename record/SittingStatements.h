#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RecordedSitting.h"

// The statements the program sends, built from RecordColumns. Every value
// travels as a parameter; the texts hold only this program's names.

// Stores a sitting unless one with its key is there already.
const std::string& InsertSittingStatement();
std::vector<std::optional<std::string>> InsertSittingParameters(const RecordedSitting& sitting);

// Stores a sitting's questions, one row each, from its 問題, 答え and ミリ秒 cells.
const std::string& InsertAnswersStatement();
std::vector<std::optional<std::string>> InsertAnswersParameters(const RecordedSitting& sitting);

// The sittings of every test, or of the test given as $1, in order of their start.
std::string SelectSittingsStatement(bool oneTest);

// Whether the tables are there, and whether this role may store sittings in them.
extern const char* const kTablesPresentStatement;
extern const char* const kMayInsertStatement;
