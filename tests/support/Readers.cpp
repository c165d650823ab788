#include "Readers.h"

#include <stdexcept>

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "platform/forms/FormTesting.h"
#include "platform/forms/TForm.h"

QAccessibleInterface* ReaderWindow(TForm& form) { return QAccessible::queryAccessibleInterface(FormWidget(form)); }

std::vector<ReaderView> ReaderChildren(TForm& form) {
    QAccessibleInterface* window = ReaderWindow(form);
    std::vector<ReaderView> children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        children.push_back({child->role(), child->text(QAccessible::Name).toStdString()});
    }
    return children;
}

QAccessibleInterface* ReaderChild(TForm& form, const std::string& name) {
    QAccessibleInterface* window = ReaderWindow(form);
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->text(QAccessible::Name).toStdString() == name) return window->child(i);
    return nullptr;
}

void Press(QAccessibleInterface* accessible) {
    if (!accessible || !accessible->actionInterface()) throw std::logic_error("nothing to press");
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

namespace {
void Record(QAccessibleEvent* event) { ListeningReader::Posted().emplace_back(event->type(), event->accessibleInterface()); }

// The platform's own switch: the public one only tells observers.
void SetReaderActive(bool active) { QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active); }
}  // namespace

std::vector<std::pair<QAccessible::Event, QAccessibleInterface*>>& ListeningReader::Posted() {
    static std::vector<std::pair<QAccessible::Event, QAccessibleInterface*>> posted;
    return posted;
}

std::vector<QAccessibleInterface*> ListeningReader::Posted(QAccessible::Event type) {
    std::vector<QAccessibleInterface*> of;
    for (const auto& [posted, accessible] : Posted())
        if (posted == type) of.push_back(accessible);
    return of;
}

ListeningReader::ListeningReader() : previous_(QAccessible::installUpdateHandler(Record)) {
    Posted().clear();
    SetReaderActive(true);
}

ListeningReader::~ListeningReader() {
    SetReaderActive(false);
    QAccessible::installUpdateHandler(previous_);
}
