// libcsv's reader of the CSV table, as its users write one: the file read
// in 64 KiB pieces and fed to the parser, every field copied out of its
// callback, the columns found by the names in the first record, each four
// records kept as one group.

#include <csv.h>

#include <algorithm>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "LoadRuns.h"

namespace {
const char* const kColumns[4] = {"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"};

struct Reading {
    std::vector<std::string> record;
    bool header = true;
    std::size_t column[4] = {};
    std::size_t fieldsNeeded = 0;  // the last column's position, plus one
    int inGroup = 0;
    Group<std::string> group;
    std::vector<Group<std::string>> groups;
    // The callbacks run inside the C parser, which no exception may cross.
    std::string error;
};

void Field(void* text, std::size_t length, void* data) {
    static_cast<Reading*>(data)->record.emplace_back(static_cast<const char*>(text), length);
}

void EndRecord(int, void* data) {
    Reading& reading = *static_cast<Reading*>(data);
    std::vector<std::string>& record = reading.record;
    if (!reading.error.empty()) {
        // Nothing more is kept once the table has failed.
    } else if (reading.header) {
        for (int c = 0; c < 4; ++c) {
            std::size_t at = 0;
            while (at < record.size() && record[at] != kColumns[c]) ++at;
            if (at == record.size()) reading.error = std::string("no field ") + kColumns[c];
            reading.column[c] = at;
            reading.fieldsNeeded = std::max(reading.fieldsNeeded, at + 1);
        }
        reading.header = false;
    } else if (record.size() < reading.fieldsNeeded) {
        reading.error = "a record without every field";
    } else {
        if (reading.inGroup == 0) {
            reading.group.question = std::move(record[reading.column[0]]);
        } else {
            const int k = reading.inGroup - 1;
            reading.group.answers[k] = std::move(record[reading.column[0]]);
            for (int c = 0; c < 3; ++c) reading.group.marks[k][c] = std::move(record[reading.column[1 + c]]);
        }
        if (++reading.inGroup == 4) {
            reading.groups.push_back(std::move(reading.group));
            reading.inGroup = 0;
        }
    }
    record.clear();
}

std::vector<Group<std::string>> Load(const char* file, Stopwatch& watch) {
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("cannot open ") + file);
    csv_parser parser;
    csv_init(&parser, 0);
    Reading reading;
    static char piece[1 << 16];
    bool failed = false;
    for (ssize_t got; !failed && (got = ::read(fd, piece, sizeof piece)) > 0;)
        failed = csv_parse(&parser, piece, static_cast<std::size_t>(got), Field, EndRecord, &reading) !=
                 static_cast<std::size_t>(got);
    ::close(fd);
    failed = failed || csv_fini(&parser, Field, EndRecord, &reading) != 0;
    if (failed) reading.error = csv_strerror(csv_error(&parser));
    csv_free(&parser);
    if (!reading.error.empty()) throw std::runtime_error(reading.error);
    watch.Lap("load");
    return std::move(reading.groups);
}
}  // namespace

int main(int argc, char** argv) {
    return RunLoads(argc, argv, Load, [](const std::vector<Group<std::string>>& groups) {
        return CountGroups(groups, [](const std::string& text) { return text.size(); });
    });
}
