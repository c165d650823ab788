#pragma once

#include <filesystem>

// A folder of the fuzzer's own for the table files it writes, made at the
// first call and removed when the fuzzer ends. It lies in memory (tmpfs)
// where the system has one: a disk write for every run would set the pace.
const std::filesystem::path& ScratchFolder(const char* prefix);
