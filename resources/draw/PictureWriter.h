#pragma once

#include <QString>

#include "Picture.h"

// Writes a picture drawn at `scale` into `folder` as <name>.png, or as
// <name>@2x.png at scale 2. Throws an Exception when it cannot.
void WritePicture(const Picture& picture, int scale, const QString& folder);
