// draw-pictures OUTPUT-FOLDER
//
// Draws every picture of the quiz and evaluation screens, at 1x and 2x,
// into OUTPUT-FOLDER as PNG files. Run at build time; the results are
// embedded into the program.

#include <iostream>

#include <QGuiApplication>

#include "EvaPictures.h"
#include "PictureWriter.h"
#include "QuizPictures.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

int main(int argc, char** argv)
{
    // The tool needs fonts but no screen; a build machine may have none.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        if (argc != 2)
            throw Exception(Format("使い方: draw-pictures 出力先フォルダ"));
        const QGuiApplication application(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[1]);
        for (const int scale : {1, 2}) {
            for (const Picture& picture : DrawQuizPictures(scale))
                WritePicture(picture, scale, folder);
            for (const Picture& picture : DrawEvaPictures(scale))
                WritePicture(picture, scale, folder);
        }
        return 0;
    } catch (const Exception& error) {
        std::cerr << "draw-pictures: " << ShiftJisToUtf8(error.Message().View()) << '\n';
        return 1;
    }
}
