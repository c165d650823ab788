#include "RecordReader.h"

#include "FindingHints.h"
#include "platform/text/Exception.h"

bool RecordReader::HasField(const char* field) {
    try {
        table_.FieldByName(field);
        return true;
    } catch (const Exception& error) {
        findings_.Error(file_, 0, field, Utf8(error.Message()) + MissingFieldHint(table_, field));
        return false;
    }
}

std::optional<AnsiString> RecordReader::Text(const char* field) {
    try {
        return table_.FieldByName(field)->AsString();
    } catch (const Exception& error) {
        findings_.Error(file_, table_.RecNo(), field, Utf8(error.Message()) + MissingFieldHint(table_, field));
        return std::nullopt;
    }
}

std::optional<std::int32_t> RecordReader::Integer(const char* field) {
    try {
        return table_.FieldByName(field)->AsInteger();
    } catch (const Exception& error) {
        findings_.Error(file_, table_.RecNo(), field, Utf8(error.Message()) + IntegerHint(field));
        return std::nullopt;
    }
}

std::string RecordReader::IntegerHint(const char* field) {
    const std::string missing = MissingFieldHint(table_, field);
    if (!missing.empty()) return missing;
    try {
        return FullWidthDigitHint(table_.FieldByName(field)->AsString());
    } catch (const Exception&) {
        return "";
    }
}
