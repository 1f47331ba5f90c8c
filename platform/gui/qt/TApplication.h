#pragma once

#include "platform/gui/qt/TForm.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QApplication;

namespace rtl {
class Exception;
}

namespace gui {

// The application object, one per process: it owns the toolkit's application
// object and every form created through it, runs the event loop and shows
// the exceptions that leave event handlers. Everything runs on the thread
// that constructs it.
class TApplication : public QObject {
    Q_OBJECT

public:
    // The class library's start-up: resets the floating-point unit, reads the
    // format settings from the regional settings, creates the toolkit's
    // application object (which takes its own arguments, such as -platform,
    // from `argc` and `argv`; both must outlive this object), and sets the
    // title and the icon MAINICON. Sets Application to this object.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Names the program for the desktop: a window's class (WM_CLASS on X11,
    // the app id on Wayland) is `id`, the desktop entry's name, so that a
    // task bar shows the window under its launcher.
    void SetApplicationId(const char* id);

    // The entry function's first step, before CreateForm: runs the class
    // library's start-up hook, of which none is registered, so it changes
    // nothing.
    void Initialize();

    // Constructs a T (a TForm) owned by this object and stores it in
    // `reference`, which stays null when the constructor raises; the
    // exception then passes on. The first form created is the main form.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = nullptr;
        auto form = std::make_unique<T>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form and processes events until the last window
    // closes. Needs a form created before.
    void Run();

    // Shows the standard error box for `exception`: its message by the "."
    // rule of rtl::ErrorBoxText, the title as caption. Returns when the user
    // has dismissed it; until then no other window of the program takes
    // input.
    void ShowException(const rtl::Exception& exception);

    // Handles the exception being caught; call it only inside a catch block.
    // Releases a mouse grab, drops an rtl::EAbort, shows any other
    // rtl::Exception and, for an exception of any other type, an error box
    // with an empty text.
    void HandleException();

    // The caption of every error box.
    [[nodiscard]] const QString& Title() const noexcept;

    // The default title for the executable at `path`: the file name without
    // its directory, cut at its first ".", its first character as it stands
    // and every other lower-cased by the system's locale: "/x/SAMPLE.V2.EXE"
    // gives "Sample", "/usr/bin/muenzexperiment" "muenzexperiment".
    [[nodiscard]] static QString TitleOfExecutable(const QString& path);

protected:
    // Reads the format settings again when the system's locale changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QApplication> application_;
    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object, null before it is constructed and after it
// is destroyed.
extern TApplication* Application;

// Handles the exception being caught as Application->HandleException does;
// while there is no application object (the toolkit's may exist without
// it), in the same way with the executable's default title as the error
// box's caption. Call it only inside a catch block.
void HandleEventException();

}  // namespace gui
