#pragma once

#include <QImage>
#include <QString>

// Makes sure an offscreen application exists and the pictures are registered.
void EnsureApplication();

// The embedded picture ":/pictures/<name>" in the format it is stored in,
// after making sure an offscreen application exists and the pictures are
// registered. A picture that is missing comes back null.
QImage LoadStoredPicture(const QString& name);

// The same picture as 32-bit ARGB, for reading its pixels.
QImage LoadPicture(const QString& name);

// "<stem>.png" at scale 1, "<stem>@2x.png" at scale 2.
QString PictureName(const QString& stem, int scale);
