// pxlib's reader of the Paradox table, as its users write one: each record
// fetched by number, each alpha field of it taken out by the library and
// copied, the fields found by name, each four records kept as one group.
// Only for well-formed tables: pxlib is not made to withstand others.

// Its header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}

#include <stdexcept>
#include <string>
#include <strings.h>

#include "LoadRuns.h"

namespace {
const char* const kFields[4] = {"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"};

// Where each of the four fields lies in a record, and its size.
struct FieldPlace {
    int offset = -1;
    int size = 0;
};

// The document, closed and deleted however the load ends.
class Document {
public:
    explicit Document(const char* file) : doc_(PX_new()) {
        if (!doc_ || PX_open_file(doc_, file) < 0) {
            if (doc_) PX_delete(doc_);
            throw std::runtime_error(std::string("pxlib cannot open ") + file);
        }
    }
    ~Document() {
        PX_close(doc_);
        PX_delete(doc_);
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    pxdoc_t* operator->() const { return doc_; }
    pxdoc_t* get() const { return doc_; }

private:
    pxdoc_t* doc_;
};

std::string Alpha(const Document& doc, char* data, const FieldPlace& place) {
    char* value = nullptr;
    const int got = PX_get_data_alpha(doc.get(), data + place.offset, place.size, &value);
    if (got < 0) throw std::runtime_error("pxlib cannot read an alpha field");
    if (got == 0 || !value) return {};
    std::string text(value);
    doc->free(doc.get(), value);
    return text;
}

std::vector<Group<std::string>> ReadGroups(const char* file) {
    Document doc(file);
    FieldPlace places[4];
    const pxfield_t* fields = PX_get_fields(doc.get());
    for (int f = 0, offset = 0; f < PX_get_num_fields(doc.get()); offset += fields[f].px_flen, ++f)
        for (int c = 0; c < 4; ++c)
            if (strcasecmp(fields[f].px_fname, kFields[c]) == 0) places[c] = {offset, fields[f].px_flen};
    for (const FieldPlace& place : places)
        if (place.offset < 0) throw std::runtime_error("a field of the question table is missing");

    std::vector<char> data(static_cast<std::size_t>(PX_get_recordsize(doc.get())));
    std::vector<Group<std::string>> groups;
    const int records = PX_get_num_records(doc.get());
    for (int record = 0; record + 3 < records; record += 4) {
        Group<std::string> group;
        for (int r = 0; r < 4; ++r) {
            if (!PX_get_record(doc.get(), record + r, data.data()))
                throw std::runtime_error("pxlib cannot read record " + std::to_string(record + r));
            if (r == 0) {
                group.question = Alpha(doc, data.data(), places[0]);
                continue;
            }
            group.answers[r - 1] = Alpha(doc, data.data(), places[0]);
            for (int c = 0; c < 3; ++c) group.marks[r - 1][c] = Alpha(doc, data.data(), places[1 + c]);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<Group<std::string>> Load(const char* file, Stopwatch& watch) {
    std::vector<Group<std::string>> groups = ReadGroups(file);
    watch.Lap("load");
    return groups;
}
}  // namespace

int main(int argc, char** argv) {
    PX_boot();
    const int status = RunLoads(argc, argv, Load, [](const std::vector<Group<std::string>>& groups) {
        return CountGroups(groups, [](const std::string& text) { return text.size(); });
    });
    PX_shutdown();
    return status;
}
