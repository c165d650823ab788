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
    while (!table->Eof()) {
        TBody body;
        body.Question = table->FieldByName("STR")->AsString();
        table->Next();
        for (int k = 0; k < 3; ++k) {
            body.Answers[k] = table->FieldByName("STR")->AsString();
            for (int c = 0; c < 3; ++c) body.Marks[k][c] = table->FieldByName(kCategoryFields[c])->AsString();
            table->Next();
        }
        bodies.push_back(std::move(body));
    }
}
