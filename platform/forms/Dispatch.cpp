#include "Dispatch.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/text/Exception.h"
#include "TApplication.h"

namespace {
int paintDepth = 0;
bool paintErrorWaiting = false;

// A modal box must not open inside a paint: the form's painter is still
// active. The message waits for the event loop.
void ShowAfterPaint(const AnsiString& message) {
    if (paintErrorWaiting) return;
    paintErrorWaiting = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [message] {
        Application->ShowException(Exception(message));
        paintErrorWaiting = false;
    });
}
}  // namespace

PaintingScope::PaintingScope() { ++paintDepth; }
PaintingScope::~PaintingScope() { --paintDepth; }
bool PaintingScope::Active() { return paintDepth > 0; }

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
    try {
        handler(sender);
    } catch (const Exception& error) {
        if (PaintingScope::Active())
            ShowAfterPaint(error.Message());
        else
            Application->ShowException(error);
    }
}
