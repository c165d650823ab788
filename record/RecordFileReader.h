#pragma once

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
