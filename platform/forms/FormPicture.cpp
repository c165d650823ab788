#include "FormPicture.h"

#include <QBuffer>
#include <QImage>

#include "FormTesting.h"
#include "platform/text/Exception.h"

namespace {
// Qt maps quality 0..100 onto zlib's levels 9..0. The screens' brushed
// metal compresses little better at the slow levels than at this one.
constexpr int kPngQuality = 80;
}  // namespace

std::string FormPicturePng(TForm& form) {
    const QImage picture = GrabForm(form);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG", kPngQuality)) throw Exception("画面の絵を PNG にできません");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
