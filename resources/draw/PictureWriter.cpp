#include "PictureWriter.h"

#include <QDir>
#include <QFileInfo>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {

// A neutral picture as grey levels, checking that it is neutral: a colour
// that slipped in would otherwise be lost without a word.
QImage ToGrey(const Picture& picture)
{
    const QImage& source = picture.image;
    QImage grey(source.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < source.height(); ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                throw Exception(Format("画像「%s」の (%s, %s) が灰色ではありません",
                                       {picture.name, IntToStr(x), IntToStr(y)}));
            line[x] = static_cast<uchar>(qRed(pixel));
        }
    }
    return grey;
}

QImage Stored(const Picture& picture)
{
    switch (picture.storage) {
    case Storage::Grey:
        return ToGrey(picture);
    case Storage::Rgb:
        return picture.image.convertToFormat(QImage::Format_RGB888);
    case Storage::Argb:
        return picture.image.convertToFormat(QImage::Format_ARGB32);
    }
    return {};
}

} // namespace

void WritePicture(const Picture& picture, int scale, const QString& folder)
{
    const QString name = QString::fromStdString(picture.name) + (scale == 2 ? "@2x.png" : ".png");
    const QString path = QDir(folder).filePath(name);
    const QString directory = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(directory))
        throw Exception(Format("出力先のフォルダ「%s」を作れません", {FromFileSystem(directory.toStdString())}));
    if (!Stored(picture).save(path, "PNG"))
        throw Exception(Format("画像「%s」を書き込めません", {FromFileSystem(path.toStdString())}));
}
