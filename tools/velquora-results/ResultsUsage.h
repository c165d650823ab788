#pragma once

#include "platform/text/Exception.h"

// A command line velquora-results cannot take; its usage goes with the message.
class ResultsUsageError : public Exception {
    using Exception::Exception;
};

// The usage and the options, in UTF-8; the help is the one after the other.
extern const char* const kResultsUsage;
extern const char* const kResultsOptions;
