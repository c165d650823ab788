#include "RawPictureReader.h"

#include <cstdint>
#include <cstring>

#include <QImage>
#include <QResource>

#include "RawPicture.h"

std::optional<QPixmap> ReadRawPicture(std::string_view name) {
    const QResource resource(QStringLiteral(":/rawpictures/") +
                             QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                             QStringLiteral(".raw"));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(resource.size());
    if (size < sizeof(RawPictureHeader)) return std::nullopt;
    RawPictureHeader header;
    std::memcpy(&header, resource.data(), sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    if (std::memcmp(header.magic, kRawPictureMagic, sizeof header.magic) != 0 || header.width == 0 ||
        header.width > 1u << 15 || header.height > 1u << 15 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        size != sizeof header + std::uint64_t{header.width} * header.height * 4)
        return std::nullopt;

    const uchar* pixels = resource.data() + sizeof header;
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    // The image reads the embedded pixels where they lie (read-only: one
    // that is drawn on copies them first); rows must be 32-bit aligned.
    if (reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0)
        return QPixmap::fromImage(QImage(pixels, width, height, width * 4, format));
    QImage copy(width, height, format);
    for (int y = 0; y < height; ++y) std::memcpy(copy.scanLine(y), pixels + std::size_t{4} * width * y, std::size_t{4} * width);
    return QPixmap::fromImage(std::move(copy));
}
