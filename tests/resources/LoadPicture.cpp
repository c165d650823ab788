#include "LoadPicture.h"

#include <QGuiApplication>

#include "resources/RegisterPictures.h"

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "resources_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = nullptr;
    if (application == nullptr) {
        // ctest sets the platform; a run by hand may not.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = new QGuiApplication(argc, argv);
        RegisterPictures();
    }
}

QImage LoadStoredPicture(const QString& name)
{
    EnsureApplication();
    return QImage(":/pictures/" + name);
}

QImage LoadPicture(const QString& name)
{
    const QImage image = LoadStoredPicture(name);
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString PictureName(const QString& stem, int scale)
{
    return stem + (scale == 2 ? "@2x.png" : ".png");
}
