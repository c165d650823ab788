#include "resources/Pictures.h"

#include <QtCore/qglobal.h>

void InitPictures()
{
    // Each expands to a call of the registration function that rcc
    // generated for its .qrc; they must be named from the global namespace.
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(rawpictures);
}
