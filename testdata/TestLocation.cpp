#include "TestLocation.h"

#include "OpenTestTable.h"
#include "TestCode.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/TableResolver.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"

TestLocation::TestLocation(AnsiString directory, AnsiString code)
    : directory_(std::move(directory)), code_(std::move(code)) {
    TestTableName(code_, "h");
}

TestLocation TestLocation::FromCommandLine() { return TestLocation(CommandLineTableDirectory(""), ParamStr(1)); }

AnsiString TestLocation::TableName(const char* suffix) const { return TestTableName(code_, suffix); }

std::string TestLocation::FileName(const char* suffix) const {
    const AnsiString name = TableName(suffix);
    try {
        return ResolveTable(directory_.ToStdString(), name.View(), TableDrivers()).path.filename().string();
    } catch (const Exception&) {
        return name.ToStdString();
    }
}

bool TestLocation::Open(TTable& table, const char* suffix) const {
    return OpenTestTableIn(&table, directory_, TableName(suffix));
}
