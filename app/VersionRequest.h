#pragma once

// `velquora --version` prints "velquora <version>" and asks for nothing
// else. The first argument is the test code, so only that exact text as the
// first argument is a request; "--version" anywhere later is ignored, as
// every further argument is. True when the request was answered.
bool AnswerVersionRequest();
