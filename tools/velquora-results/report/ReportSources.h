#pragma once

#include <string>
#include <vector>

#include "ReportWriter.h"

// Hands the writer every sitting of the sources, in turn: a record file's
// rows, named by the file and their row as a spreadsheet numbers it (the
// header is row 1), or a database's sittings of the test, named by their
// sitting_id. A row the report cannot read is named in a warning and left
// out; a source that cannot be read raises its error.
void ReadReportSources(const std::vector<std::string>& sources, const std::string& code, ReportWriter& writer);
