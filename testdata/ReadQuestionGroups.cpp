// The reading loop of the question table, in groups of four records.

#include "TestHeader.h"
#include "platform/text/Prefault.h"

void ReadQuestionGroups(TTable* table, std::vector<TBody>& bodies) {
    static const char* const kCategoryFields[3] = {"CATEGORY0", "CATEGORY1", "CATEGORY2"};
    // Each field is looked up where it is first read, and kept: it stands
    // for its position in the open table for the whole read.
    TField* text = nullptr;
    TField* marks[3] = {nullptr, nullptr, nullptr};
    const auto field = [table](TField*& kept, const char* name) {
        if (!kept) kept = table->FieldByName(name);
        return kept;
    };
    // Groups of four records from the current one on; the bank grows once.
    const std::int64_t records = table->RecordCount() - table->RecNo() + 1;
    if (!table->Eof() && records > 0) {
        bodies.reserve(bodies.size() + static_cast<std::size_t>((records + 3) / 4));
        PrefaultForWriting(bodies.data() + bodies.size(), (bodies.capacity() - bodies.size()) * sizeof(TBody));
    }
    while (!table->Eof()) {
        TBody body;
        body.Question = field(text, "STR")->AsString();
        table->Next();
        for (int k = 0; k < 3; ++k) {
            body.Answers[k] = field(text, "STR")->AsString();
            for (int c = 0; c < 3; ++c) body.Marks[k][c] = field(marks[c], kCategoryFields[c])->AsString();
            table->Next();
        }
        bodies.push_back(std::move(body));
    }
}
