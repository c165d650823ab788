#include "RegisterPictures.h"

#include <string>

#include <QDirIterator>
#include <QtCore/qglobal.h>

#include "RawPictureReader.h"
#include "platform/forms/PictureCache.h"

namespace {
const QString kRawFolder = QStringLiteral(":/rawpictures/");
const QString kRawSuffix = QStringLiteral(".raw");

QPixmap MakePicture(const std::string& name, int ratio) {
    if (ratio == 2) {
        QPixmap sharp(QStringLiteral(":/pictures/") + QString::fromStdString(name) + QStringLiteral("@2x.png"));
        sharp.setDevicePixelRatio(2);
        return sharp;
    }
    return ReadRawPicture(name).value_or(QPixmap());
}
}  // namespace

// Each expands to a call of the registration function that rcc generated
// for its .qrc, which must be named from the global namespace.
static void EmbedPictures() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(rawpictures);
}

void RegisterPictures() {
    static const bool registered = [] {
        EmbedPictures();
        // Every picture has its raw pixels, so their folder lists the names
        // the build gave them.
        for (QDirIterator it(kRawFolder, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (!path.endsWith(kRawSuffix)) continue;
            std::string name = path.mid(kRawFolder.size(), path.size() - kRawFolder.size() - kRawSuffix.size()).toStdString();
            RegisterPicture(name, [name](int ratio) { return MakePicture(name, ratio); });
        }
        return true;
    }();
    (void)registered;
}
