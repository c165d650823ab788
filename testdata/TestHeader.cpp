#include "TestHeader.h"

TestHeader ReadTestHeader(TTable* table) {
    TestHeader header;
    header.Name = table->FieldByName("NAME")->AsString();
    header.CategoryCount = table->FieldByName("CATEGORYCOUNT")->AsInteger();
    header.CategoryList = table->FieldByName("CATEGORY")->AsString();
    header.QuestionTotal = table->FieldByName("TOTAL")->AsInteger();
    header.OutCount = table->FieldByName("OUT")->AsInteger();
    header.TimeLimit = table->FieldByName("LIMIT")->AsInteger();
    header.EvaCount = table->FieldByName("EVACOUNT")->AsInteger();
    header.EvaList = table->FieldByName("EVA")->AsString();
    return header;
}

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
