#pragma once

#include <exception>

#include "AnsiString.h"

// The program's error family. Every error carries its message as a
// code page 932 text, ready for the error box.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : message_(std::move(message)) {}
    const AnsiString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    AnsiString message_;
};

// A text that is not an integer.
class EConvertError : public Exception {
    using Exception::Exception;
};

// A table that cannot be opened or read, or a field it lacks.
class EDatabaseError : public Exception {
    using Exception::Exception;
};

// A test whose values break a limit of the program.
class ETestError : public Exception {
    using Exception::Exception;
};

// A system resource (a timer) that cannot be had.
class EOutOfResources : public Exception {
    using Exception::Exception;
};
