#pragma once

// `velquora --help` prints the program's usage on stdout and asks for
// nothing else. As with --version, only that exact text as the first
// argument is a request: the first argument is the test code. True when
// the request was answered.
bool AnswerHelpRequest();
