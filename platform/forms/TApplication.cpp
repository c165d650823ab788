#include "TApplication.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QFont>

#include "ErrorBox.h"
#include "Font.h"
#include "FormAccessible.h"
#include "SessionBus.h"
#include "SessionEnd.h"
#include "ToolkitMessages.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"

TApplication* Application = new TApplication;

// The toolkit's application, with the arguments it keeps pointers into.
struct TApplication::Toolkit {
    std::vector<std::string> arguments;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<QApplication> application;
    QEventLoop* running = nullptr;
};

TApplication::TApplication() : TComponent(nullptr), toolkit_(std::make_unique<Toolkit>()) {}

TApplication::~TApplication() {
    DestroyComponents();
    toolkit_->application.reset();
}

void DestroyApplication() {
    delete Application;
    Application = nullptr;
}

void TApplication::Initialize() {
    if (toolkit_->application) return;
    Toolkit& toolkit = *toolkit_;
    toolkit.arguments.push_back(ParamStr(0).ToStdString());
    for (int i = 1; i <= ParamCount(); ++i) toolkit.arguments.push_back(ParamStr(i).ToStdString());
    for (std::string& argument : toolkit.arguments) toolkit.argv.push_back(argument.data());
    toolkit.argv.push_back(nullptr);
    toolkit.argc = static_cast<int>(toolkit.arguments.size());
    UseOnlyARunningSessionBus();
    FilterToolkitMessages();
    {
        const ToolkitStarting starting;
        toolkit.application = std::make_unique<QApplication>(toolkit.argc, toolkit.argv.data());
    }
    // The forms decide when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFormAccessibility();
    SetTitle(title_);

    // The error box speaks Japanese in the screens' family. Without one,
    // the first form refuses its font in a box captioned with the title,
    // which is set by then.
    const TFont applicationFont;
    if (JapaneseGothicInstalled()) QApplication::setFont(ToQFont(applicationFont));
}

void TApplication::SetTitle(const AnsiString& title) {
    title_ = title;
    // The application's name is what a taskbar shows (the window class).
    // It is not a display name, which the toolkit would append to every
    // window's name: the quiz window is named after its test alone.
    if (toolkit_->application)
        QCoreApplication::setApplicationName(QString::fromStdString(ShiftJisToUtf8(title.View())));
}

void TApplication::Run() {
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    if (terminated_) return;
    QEventLoop loop;
    toolkit_->running = &loop;
    loop.exec();
    toolkit_->running = nullptr;
}

void TApplication::ShowException(const Exception& error) {
    AnsiString text = error.Message();
    if (!text.IsEmpty() && static_cast<unsigned char>(text[text.Length()]) > static_cast<unsigned char>('.'))
        text += ".";
    // Once the session ends no box may wait for a click.
    if (ending_)
        WriteErrorLine(ShiftJisToUtf8(text.View()));
    else
        ShowErrorBox(title_, text);
}

void TApplication::WatchForSessionEnd() {
    if (watchingForEnd_ || !toolkit_->application) return;
    watchingForEnd_ = true;
    WatchEndSignals([this] { EndSession(); });
    OnDisplayLost([this] { DisplayLost(); });
}

void TApplication::EndSession() {
    if (ending_) return;
    ending_ = true;
    if (mainForm_) mainForm_->Close();
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    if (toolkit_->application && !displayLost_) QCoreApplication::processEvents();
}

void TApplication::DisplayLost() {
    ending_ = true;
    displayLost_ = true;
    if (mainForm_) mainForm_->Closing();
}

void TApplication::FormCreated(TForm* form) {
    if (mainForm_) return;
    mainForm_ = form;
    terminated_ = false;  // a new main form has a run of its own
}

void TApplication::FormDestroyed(TForm* form) noexcept {
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::MainFormClosed() {
    terminated_ = true;
    if (toolkit_->running) toolkit_->running->quit();
}
