#include "FieldConversion.h"
#include "TTable.h"

AnsiString TField::AsString() const {
    return ValueAsString(table_.CurrentValue(index_), table_.FieldAt(index_), table_.Name);
}

std::int32_t TField::AsInteger() const {
    return ValueAsInteger(table_.CurrentValue(index_), table_.FieldAt(index_), table_.Name);
}
