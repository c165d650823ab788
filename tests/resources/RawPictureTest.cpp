// The raw pixels the program shows its 1x pictures from: there is one for
// every embedded picture, and it is the picture its PNG decodes to.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>

#include "LoadPicture.h"
#include "resources/RawPictureReader.h"

TEST(RawPicture, EveryPictureIsItsPngPixelForPixel) {
    EnsureApplication();
    int checked = 0;
    for (QDirIterator it(QStringLiteral(":/pictures"), QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith(QStringLiteral(".png")) || path.endsWith(QStringLiteral("@2x.png"))) continue;
        const QString name = path.mid(11, path.size() - 11 - 4);  // between ":/pictures/" and ".png"
        if (name.startsWith(QStringLiteral("test/"))) continue;   // the tests' own pictures
        SCOPED_TRACE(name.toStdString());
        const std::optional<QPixmap> raw = ReadRawPicture(name.toStdString());
        ASSERT_TRUE(raw.has_value());
        const QImage png(path);
        EXPECT_EQ(raw->toImage().convertToFormat(QImage::Format_ARGB32), png.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(raw->hasAlpha(), QPixmap::fromImage(png).hasAlpha());
        ++checked;
    }
    EXPECT_GE(checked, 26);  // the quiz screen's 12 and the evaluation screen's 14
}
