#pragma once

#include <optional>
#include <string_view>

#include <QPixmap>

// The named picture from its raw pixels (RawPicture.h), which a
// pixmap takes as they are: no decoding, and no copy when the embedded
// pixels are aligned. Nothing when there is no raw picture of that name or
// it does not hold what its header says.
std::optional<QPixmap> ReadRawPicture(std::string_view name);
