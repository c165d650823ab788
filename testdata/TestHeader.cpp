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
