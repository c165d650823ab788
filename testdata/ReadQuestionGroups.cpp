// The reading loop of the question table, in groups of four records.

#include "TestHeader.h"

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
