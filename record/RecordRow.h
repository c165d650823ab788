#pragma once

#include <string>
#include <vector>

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
//   延長                  the extra time given, in percent; empty without it
// A file begun before the last column came keeps its 23 columns.

enum class RecordLayout {
    WithExtraTime,  // 24 columns: what a new file gets
    Original,       // 23 columns, without 延長
};

// The byte-order mark and the header row of layout, with its CRLF.
const std::string& RecordHeader(RecordLayout layout = RecordLayout::WithExtraTime);

// The cells of RecordColumns' order as one row of layout, with its CRLF:
// the columns past the layout's are left out.
std::string RecordRow(const std::vector<std::string>& cells, RecordLayout layout);

// One sitting as one row of layout, with its CRLF.
std::string RecordRow(const Sitting& sitting, RecordLayout layout = RecordLayout::WithExtraTime);
