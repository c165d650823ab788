#pragma once

#include <string>

#include "RecordTime.h"
#include "Sitting.h"

// The record is CSV in UTF-8, for a spreadsheet: a byte-order mark and a
// header row of fixed columns (RecordColumns), then one row per sitting.
// Rows end with CRLF, and a line break inside a field is written as LF
// alone, so a CRLF always ends a row. Columns, in order:
//   開始, 終了            began and ended, local time with its offset
//   テストコード, テスト名, シード, 終わり方 (完了 or 中断)
//   カテゴリn, 正解n, 可能n, 得点n   for n = 1..3; empty past the categories in use
//   帯, コメント          the band from 1 and its comment; empty for none
//   問題, 答え, ミリ秒     one item per question asked, in order, separated by
//                         spaces: its group number, 1/2/3 or t, the milliseconds

// The byte-order mark and the header row, with its CRLF.
const std::string& RecordHeader();

// One sitting as one row, with its CRLF.
std::string RecordRow(const Sitting& sitting);
