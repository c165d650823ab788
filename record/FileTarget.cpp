#include "FileTarget.h"

#include "RecordCsv.h"

void FileTarget::Store(std::span<const RecordedSitting> sittings) {
    const RecordFile file(path_);
    for (const RecordedSitting& sitting : sittings) file.Append(CsvRow(sitting.cells));
}
