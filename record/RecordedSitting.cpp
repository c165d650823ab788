#include "RecordedSitting.h"

#include "RecordColumns.h"
#include "RecordRow.h"

const std::string& RecordedSitting::Cell(std::string_view heading) const { return cells.at(RecordColumnIndex(heading)); }

RecordedSitting Recorded(const Sitting& sitting) { return {sitting.sittingId, sitting.host, RecordCells(sitting)}; }
