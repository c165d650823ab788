#pragma once

#include "platform/db/TableDriver.h"

// Tables written as CSV files (".csv"), as test makers save them from a
// spreadsheet.
const TableDriver& CsvDriver();
