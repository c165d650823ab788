#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/Exception.h"

// What the command line asks of velquora-check.
struct ToolArguments {
    std::string code;
    std::optional<std::string> directory;  // --dir; else the tool's own directory
    std::optional<std::string> dryRunAnswers;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> exportDirectory;
    std::optional<std::string> previewDirectory;
    bool force = false;  // with --export or --preview
};

// A command line the tool cannot take; its usage goes with the message.
class ToolArgumentError : public Exception {
    using Exception::Exception;
};

// The tool's usage, in UTF-8.
extern const char* const kToolUsage;

// Reads the arguments after the program's name. Raises ToolArgumentError
// saying what is wrong with them.
ToolArguments ParseToolArguments(const std::vector<std::string>& arguments);
