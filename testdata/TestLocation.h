#pragma once

#include <string>

#include "platform/db/TTable.h"
#include "platform/text/AnsiString.h"

// Where a test's tables are read: a directory (in the file system's
// encoding) and the test's code. The program reads the test named on its
// command line beside itself, or from the folder --dir names; a tool may
// read one from any directory.
class TestLocation {
public:
    // Raises ETestError, as the program does, for a code that is not a
    // plain file name.
    TestLocation(AnsiString directory, AnsiString code);
    // The test the command line names, where OpenTestTable looks: the
    // program's own directory, or the --dir folder.
    static TestLocation FromCommandLine();

    const AnsiString& Directory() const { return directory_; }
    const AnsiString& Code() const { return code_; }
    // The code followed by suffix ("h", "b" or "e").
    AnsiString TableName(const char* suffix) const;
    // The table's file as the program would pick it ("sampleh.csv"); the
    // table's name when no file, or more than one, claims it.
    std::string FileName(const char* suffix) const;
    // Opens the table on its first record, as the program does; raises the
    // component's error. True when the table is ready (OpenTestTable).
    bool Open(TTable& table, const char* suffix) const;

private:
    AnsiString directory_;
    AnsiString code_;
};
