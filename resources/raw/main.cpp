// pack-raw-pictures FOLDER NAME...
//
// Writes FOLDER/NAME.raw beside each FOLDER/NAME.png: the picture as the
// pixmap the program would decode it to, so that nothing is decoded at run
// time. Run at build time, after draw-pictures.

#include <cstdio>
#include <cstring>

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include "resources/RawPicture.h"

namespace {
// What a pixmap makes of the PNG: RGB32 unless some pixel is not opaque.
QImage AsPixmapPixels(const QImage& decoded) {
    const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return decoded.convertToFormat(QImage::Format_RGB32);
}

bool Pack(const QString& folder, const QString& name) {
    const QImage decoded(folder + "/" + name + ".png");
    if (decoded.isNull()) return false;
    const QImage pixels = AsPixmapPixels(decoded);
    RawPictureHeader header{};
    std::memcpy(header.magic, kRawPictureMagic, sizeof header.magic);
    header.width = static_cast<std::uint32_t>(pixels.width());
    header.height = static_cast<std::uint32_t>(pixels.height());
    header.format = static_cast<std::uint32_t>(pixels.format());
    QFile file(folder + "/" + name + ".raw");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header;
    const qint64 rowBytes = qint64{pixels.width()} * 4;
    for (int y = 0; written && y < pixels.height(); ++y)
        written = file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes) == rowBytes;
    return written && file.flush();
}
}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack-raw-pictures FOLDER NAME...\n");
        return 1;
    }
    const QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        if (!Pack(folder, QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "pack-raw-pictures: cannot pack %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
