#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <string>

// ISO 8601 local time with its offset from UTC: 2026-12-17T11:36:49+09:00.
std::string LocalTimeText(std::chrono::system_clock::time_point time);

// The moment such a text names; none for a text of another shape.
std::optional<std::chrono::system_clock::time_point> ParseLocalTimeText(std::string_view text);
