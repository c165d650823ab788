#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Sitting.h"

// A sitting as it is stored: its identity and its cells, in the columns of
// RecordColumns, as UTF-8 texts. Rows read from a record file have no
// identity; those from the outbox or a database have one.
struct RecordedSitting {
    std::string sittingId;  // a UUID; empty for a row of a record file
    std::string host;       // the seat's short host name; empty as above
    std::vector<std::string> cells;

    // The cell under this heading of RecordColumns.
    const std::string& Cell(std::string_view heading) const;
};

// The cells of sitting, in the order of RecordColumns.
std::vector<std::string> RecordCells(const Sitting& sitting);

RecordedSitting Recorded(const Sitting& sitting);
