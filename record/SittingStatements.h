#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "RecordedSitting.h"

// The statements the program sends, built from RecordColumns. Every value
// travels as a parameter; the texts hold only this program's names.

// Stores a batch of sittings, each unless one with its key is there
// already: every column travels as one array parameter.
const std::string& InsertSittingsStatement();
std::vector<std::optional<std::string>> InsertSittingsParameters(std::span<const RecordedSitting> sittings);

// Stores the batch's questions, one row each, split by the server from
// each sitting's 問題, 答え and ミリ秒 cells.
const std::string& InsertAnswersStatement();
std::vector<std::optional<std::string>> InsertAnswersParameters(std::span<const RecordedSitting> sittings);

// The sittings of every test, or of the test given as $1, in order of their start.
std::string SelectSittingsStatement(bool oneTest);

// Whether the tables are there, and whether this role may store sittings in them.
extern const char* const kTablesPresentStatement;
extern const char* const kMayInsertStatement;
