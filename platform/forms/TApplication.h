#pragma once

#include <memory>
#include <type_traits>

#include "TComponent.h"
#include "TForm.h"

class Exception;

// The application object: it owns the forms, runs the event loop and
// reports errors.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Creates the toolkit's application from the command line that
    // SetCommandLine kept, sets the application font where a Japanese
    // gothic is installed (without one, the forms refuse their designs'
    // font) and makes the pictures and fonts ready.
    void Initialize();

    // The name the taskbar and the error box show; not a form's caption.
    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title);

    // Constructs a T owned by the application into reference. The first form
    // created becomes the main form. When the constructor raises, reference
    // is nullptr again and the error goes on. From the first call on, the
    // system's end of the program ends its session (EndSession): the
    // program runs its own event loop from then on, where a tool that only
    // draws forms has none to hear it.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        WatchForSessionEnd();
        reference = new T(this);
        if constexpr (std::is_base_of_v<TForm, T>) FormCreated(reference);
    }

    // Shows the main form and runs the event loop until the main form has
    // closed; returns at once when there is no main form.
    void Run();

    // The error box: the stop icon, one OK button, the title as its caption
    // and the error's message as its text, with "." after a message whose
    // last byte sorts after ".".
    void ShowException(const Exception& error);

    TForm* MainForm() const { return mainForm_; }

    // Handles the events that wait (paints, clicks, the system's end), so
    // that the windows keep answering while the caller waits for something
    // else. Does nothing once the display is gone.
    void ProcessMessages();

    // The system ends the program (a signal): the main form is closed as
    // if by its user, so it finishes what it must, and every event loop
    // ends, modal ones and error boxes too; Run returns. From then on an
    // error goes to stderr alone.
    void EndSession();
    // The system is ending the program (EndSession, or the display gone):
    // nothing may wait for anyone, nor a form be shown that nobody closes.
    bool Ending() const { return ending_; }

private:
    friend class TForm;
    void FormCreated(TForm* form);
    void WatchForSessionEnd();
    void FormDestroyed(TForm* form) noexcept;
    void MainFormClosed();
    // The display is gone: the main form finishes what it must on closing,
    // without its window.
    void DisplayLost();

    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
    AnsiString title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool watchingForEnd_ = false;
    bool ending_ = false;
    bool displayLost_ = false;
};

extern TApplication* Application;

// Destroys the application object with its forms, and then the toolkit's
// application. The C++ main calls it once WinMain has returned: at exit the
// toolkit's own static objects may already be gone. A program that does not
// call it leaves them to the system.
void DestroyApplication();
