#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QAccessible>

class TForm;

// The form's window as a reader of the screen finds it.
QAccessibleInterface* ReaderWindow(TForm& form);

// One control as a reader sees it: its role and its name in UTF-8.
struct ReaderView {
    QAccessible::Role role;
    std::string name;
    friend bool operator==(const ReaderView&, const ReaderView&) = default;
};
// The window's children, in its order.
std::vector<ReaderView> ReaderChildren(TForm& form);
// The child named name, or nullptr.
QAccessibleInterface* ReaderChild(TForm& form, const std::string& name);

// Presses a control through its press action, as a reader does; the click
// runs once the event loop has its turn.
void Press(QAccessibleInterface* accessible);

// While it lives a reader is active and the events posted for it are kept.
class ListeningReader {
public:
    ListeningReader();
    ~ListeningReader();
    ListeningReader(const ListeningReader&) = delete;
    ListeningReader& operator=(const ListeningReader&) = delete;

    static std::vector<std::pair<QAccessible::Event, QAccessibleInterface*>>& Posted();
    // The interfaces of the posted events of one type, in order.
    static std::vector<QAccessibleInterface*> Posted(QAccessible::Event type);

private:
    QAccessible::UpdateHandler previous_;
};
