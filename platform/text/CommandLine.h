#pragma once

#include "AnsiString.h"

// The command line, kept by the entry routine before anything reads it.
void SetCommandLine(int argc, char** argv);

// 0: the full path of the program's own file, whatever the current
// directory; 1 and on: the arguments; the empty text past the last one.
AnsiString ParamStr(int index);
int ParamCount();
