#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class QColor;

// A colour as 0x00BBGGRR. The names are those the designs use; the system
// colours are fixed at the values of the look the screens were drawn for.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;        // pure blue
constexpr TColor clBtnFace = 0xF0F0F0;     // (240, 240, 240)
constexpr TColor clWindowText = 0x000000;  // black
constexpr TColor clNone = 0x1FFFFFFF;      // no colour: nothing is painted

// The colour a design names ("clBlack"); nothing for an unknown name.
std::optional<TColor> ColorFromName(std::string_view name);

// clNone becomes fully transparent.
QColor ToQColor(TColor color);
