#include "RecordReader.h"

#include "platform/text/Exception.h"

bool RecordReader::HasField(const char* field) {
    try {
        table_.FieldByName(field);
        return true;
    } catch (const Exception& error) {
        findings_.Error(file_, 0, field, Utf8(error.Message()));
        return false;
    }
}

std::optional<AnsiString> RecordReader::Text(const char* field) {
    try {
        return table_.FieldByName(field)->AsString();
    } catch (const Exception& error) {
        findings_.Error(file_, table_.RecNo(), field, Utf8(error.Message()));
        return std::nullopt;
    }
}

std::optional<std::int32_t> RecordReader::Integer(const char* field) {
    try {
        return table_.FieldByName(field)->AsInteger();
    } catch (const Exception& error) {
        findings_.Error(file_, table_.RecNo(), field, Utf8(error.Message()));
        return std::nullopt;
    }
}
