#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RecordedSitting.h"

// What a record file holds: its sittings, in the file's order, and a
// message for each part that is not a row of the record (a row a writer
// left unfinished, lines of another shape), which is skipped.
struct RecordFileContents {
    std::vector<RecordedSitting> sittings;
    std::vector<std::string> damaged;  // UTF-8, each naming the file and its line
};

// Raises ERecordError naming the file for a file that cannot be read or
// does not start with the record's header.
RecordFileContents ReadRecordFile(const std::string& path);

// The same for the bytes of a record; what names them in messages.
RecordFileContents ReadRecordBytes(std::string_view bytes, const std::string& what);

// The same one sitting at a time, for a reader that keeps only what it
// needs: take gets each sitting with its row as a spreadsheet numbers it
// (the header is row 1), and skip the message for each damaged part. The
// errors are those above.
using RecordedSittingTaker = std::function<void(RecordedSitting&& sitting, std::int64_t row)>;
using DamagedRowTaker = std::function<void(std::string&& message)>;
void ForEachRecordedSitting(const std::string& path, const RecordedSittingTaker& take, const DamagedRowTaker& skip);
void ForEachRecordedSitting(std::string_view bytes, const std::string& what, const RecordedSittingTaker& take,
                            const DamagedRowTaker& skip);
