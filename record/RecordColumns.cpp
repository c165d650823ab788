/*
 * Holds the single list of record columns, built once on first use and shared by reference.
 * RecordColumnIndex finds a column's place in that list by its file heading, and fails with
 * ERecordError when no heading matches.
 */
#include "RecordColumns.h"

#include <string>

#include "RecordFile.h"
#include "platform/text/Format.h"

const std::vector<RecordColumn>& RecordColumns() {
    // The order here is the order of cells in every row and header. Inserting a column anywhere
    // but the end would shift every existing file's cells.
    static const std::vector<RecordColumn> columns = {
        {"開始", "began", false},
        {"終了", "ended", false},
        {"テストコード", "test_code", false},
        {"テスト名", "test_name", false},
        {"シード", "seed", true},
        {"終わり方", "ending", false},
        {"カテゴリ1", "category1", false},
        {"正解1", "hits1", true},
        {"可能1", "possible1", true},
        {"得点1", "score1", true},
        {"カテゴリ2", "category2", false},
        {"正解2", "hits2", true},
        {"可能2", "possible2", true},
        {"得点2", "score2", true},
        {"カテゴリ3", "category3", false},
        {"正解3", "hits3", true},
        {"可能3", "possible3", true},
        {"得点3", "score3", true},
        {"帯", "band", true},
        {"コメント", "comment", false},
        {"問題", "groups", false},
        {"答え", "answers", false},
        {"ミリ秒", "milliseconds", false},
        // Last, so that a file begun before it keeps the columns above.
        {"延長", "extra_time", true},
    };
    return columns;
}

// The match is exact and linear. For example, "シード" gives 4, and a heading with a trailing space
// gives no match.
std::size_t RecordColumnIndex(std::string_view heading) {
    const std::vector<RecordColumn>& columns = RecordColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].heading == heading) return i;
    throw ERecordError(Format("記録に '%s' という列はありません", {FromFileSystem(heading)}));
}
