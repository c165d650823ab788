#include "FileTarget.h"

#include "RecordRow.h"

void FileTarget::Store(std::span<const RecordedSitting> sittings) {
    const RecordFile file(path_);
    for (const RecordedSitting& sitting : sittings) 
        file.Append([&sitting](RecordLayout layout) { return RecordRow(sitting.cells, layout); });
}
