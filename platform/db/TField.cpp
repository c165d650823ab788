#include "FieldConversion.h"
#include "TTable.h"

AnsiString TField::AsString() const {
    const FieldInfo& field = table_.FieldAt(index_);
    return ValueAsString(table_.CurrentValue(index_), field, table_.Name);
}

std::int32_t TField::AsInteger() const {
    const FieldInfo& field = table_.FieldAt(index_);
    return ValueAsInteger(table_.CurrentValue(index_), field, table_.Name);
}
