// The reading loop of the question table, in groups of four records.

#include "TestHeader.h"

void ReadQuestionGroups(TTable* table, std::vector<TBody>& bodies) {
    static const char* const kCategoryFields[3] = {"CATEGORY0", "CATEGORY1", "CATEGORY2"};
    if (table->Eof()) return;
    // Room for every group at once: the records left, four a group, the
    // last one perhaps incomplete.
    const std::int64_t recordsLeft = table->RecordCount() - (table->RecNo() - 1);
    bodies.reserve(bodies.size() + static_cast<std::size_t>((recordsLeft + 3) / 4));
    // Each field is looked up when the first group first reads it, so a
    // missing field fails where it always did, and is kept from then on.
    TField* const text = table->FieldByName("STR");
    TField* marks[3] = {nullptr, nullptr, nullptr};
    const auto mark = [&](int c) {
        if (!marks[c]) marks[c] = table->FieldByName(kCategoryFields[c]);
        return marks[c];
    };
    while (!table->Eof()) {
        TBody body;
        body.Question = text->AsString();
        table->Next();
        for (int k = 0; k < 3; ++k) {
            body.Answers[k] = text->AsString();
            for (int c = 0; c < 3; ++c) body.Marks[k][c] = mark(c)->AsString();
            table->Next();
        }
        bodies.push_back(std::move(body));
    }
}
