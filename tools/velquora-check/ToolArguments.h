#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/Exception.h"

// What velquora-check is asked to do besides its work on a test.
enum class ToolRequest { Run, Help, Version };

// What the command line asks of velquora-check.
struct ToolArguments {
    ToolRequest request = ToolRequest::Run;
    std::string code;
    std::optional<std::string> directory;  // --dir; else the tool's own directory
    std::optional<std::string> dryRunAnswers;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> recordFile;  // --record, with --dry-run
    std::optional<int> extraTimePercent;    // --extra-time, with --dry-run
    std::optional<std::string> exportDirectory;
    std::optional<std::string> previewDirectory;
    bool force = false;  // with --export or --preview
};

// A command line the tool cannot take; its usage goes with the message.
class ToolArgumentError : public Exception {
    using Exception::Exception;
};

// The tool's usage, in UTF-8; its help is the usage followed by the options.
extern const char* const kToolUsage;
extern const char* const kToolOptions;

// Reads the arguments after the program's name. The first --help, -h or
// --version ends the reading with that request. Raises ToolArgumentError
// saying what is wrong with them.
ToolArguments ParseToolArguments(const std::vector<std::string>& arguments);
