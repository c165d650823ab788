#pragma once

#include <cstdint>

// A picture as the raw pixels a pixmap holds, embedded beside its PNG as
// ":/rawpictures/<name>.raw" for the scale of 1, so that the program shows
// it without decoding anything. The file is this header and then the rows,
// top first, each of width 32-bit pixels in the QImage format given
// (RGB32 for an opaque picture, ARGB32_Premultiplied otherwise), native
// byte order. Its size is a multiple of 4, so that pixels stay aligned.
struct RawPictureHeader {
    char magic[4];  // "VQPX"
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;  // a QImage::Format
};
static_assert(sizeof(RawPictureHeader) == 16);

inline constexpr char kRawPictureMagic[4] = {'V', 'Q', 'P', 'X'};
