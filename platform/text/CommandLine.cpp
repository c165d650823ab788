#include "CommandLine.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// The program's own file as the kernel knows it: a symbolic link to the
// program resolves to the real file, and the current directory plays no part.
std::string OwnFile() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
    const std::string& first = Arguments().empty() ? std::string() : Arguments().front();
    const std::filesystem::path absolute = std::filesystem::absolute(first, error);
    return error ? first : absolute.string();
}
}  // namespace

void SetCommandLine(int argc, char** argv) {
    Arguments().assign(argv, argv + argc);
}

AnsiString ParamStr(int index) {
    if (index == 0) return AnsiString(OwnFile());
    if (index < 0 || index >= static_cast<int>(Arguments().size())) return {};
    return AnsiString(Arguments()[static_cast<std::size_t>(index)]);
}

int ParamCount() { return Arguments().empty() ? 0 : static_cast<int>(Arguments().size()) - 1; }
