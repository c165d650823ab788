#include "DesignTesting.h"

#include "platform/forms/TComponent.h"
#include "platform/text/CodePage.h"

std::vector<std::string>& RecordedEvents() {
    static std::vector<std::string> events;
    return events;
}

TNotifyEvent RecordEvent(const char* handler) {
    return [handler](TObject* sender) {
        RecordedEvents().push_back(std::string(handler) + " " +
                                   ShiftJisToUtf8(static_cast<TComponent*>(sender)->Name.View()));
    };
}

QRect Bounds(const TControl* control) {
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}
