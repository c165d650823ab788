#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The file beside `mainFile` with the same stem and the extension
// `extension` (".mb"), both matched without regard to ASCII case, since
// tables come from case-insensitive file systems. Nothing when there is no
// such file; TableDamaged when two files claim the place.
std::optional<std::filesystem::path> FindCompanionFile(const std::filesystem::path& mainFile,
                                                       std::string_view extension);
