#pragma once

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
