#include "resources/Pictures.h"

#include <QtCore/qglobal.h>

void InitPictures()
{
    // Expands to a call of the registration function that rcc generated for
    // pictures.qrc; it must be named from the global namespace.
    Q_INIT_RESOURCE(pictures);
}
