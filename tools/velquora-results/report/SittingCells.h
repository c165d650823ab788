#pragma once

#include <string>
#include <vector>

#include "record/Sitting.h"

// A sitting back from its record cells (UTF-8, in the record's columns):
// the test code, how it ended, each category's counters and the
// percentage shown, the band, and the questions. The times, names and
// comment are not needed by the report and stay empty. Raises Exception
// with the reason in Japanese for a cell that is not what the record
// writes there.
Sitting SittingFromCells(const std::vector<std::string>& cells);
