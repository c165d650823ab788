#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RecordedSitting.h"

// The sittings of a record file, in the file's order. Raises ERecordError
// naming the file, and the line where it applies, for a file that cannot
// be read, does not start with the record's header, or holds a row
// without the record's columns.
std::vector<RecordedSitting> ReadRecordFile(const std::string& path);

// The same for the bytes of a record; what names them in messages.
std::vector<RecordedSitting> ReadRecordBytes(std::string_view bytes, const std::string& what);

// The same one sitting at a time, for a reader that keeps only what it
// needs: take gets each sitting with its row as a spreadsheet numbers it
// (the header is row 1). The errors are those above.
using RecordedSittingTaker = std::function<void(RecordedSitting&& sitting, std::int64_t row)>;
void ForEachRecordedSitting(const std::string& path, const RecordedSittingTaker& take);
void ForEachRecordedSitting(std::string_view bytes, const std::string& what, const RecordedSittingTaker& take);
