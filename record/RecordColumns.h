#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The columns of a sitting, in the record file's order: each with its
// heading in the file and its column in the database's table of sittings.
// Every writer and reader of records (the file, the outbox, the database,
// the export) takes its columns from this one list.
struct RecordColumn {
    std::string_view heading;       // the file's header row
    std::string_view databaseName;  // velquora_sittings
    bool integer;                   // an empty cell is NULL in the database
};

const std::vector<RecordColumn>& RecordColumns();

// The place of the column with this heading; raises ERecordError for none.
std::size_t RecordColumnIndex(std::string_view heading);
