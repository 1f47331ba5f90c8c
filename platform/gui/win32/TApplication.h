#pragma once

#include "platform/gui/win32/TForm.h"

#include <memory>
#include <string>
#include <vector>

struct HWND__;
struct tagMSG;

namespace rtl {
class Exception;
}

namespace gui {

// The application object, one per process: it owns every form created
// through it and a hidden application window, which owns the error boxes and
// hears the system's broadcasts; it runs the message loop and shows the
// exceptions that leave event handlers. Everything runs on the thread that
// constructs it.
class TApplication {
public:
    // The class library's start-up: resets the floating-point unit to the
    // class library's policy (rtl::FloatingPointPolicy::kWindowsWindow),
    // reads the format settings from the user's regional settings, takes the
    // title from the executable's name and creates the application window.
    // `argc` and `argv` are not used: the program takes no arguments. Sets
    // Application to this object.
    TApplication(int& argc, char** argv);
    ~TApplication();

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Names the program for the desktop. Windows groups a program's windows
    // in the task bar by its executable, which the Start menu's shortcut
    // names too, so nothing needs to be set.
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

    // The first form created, or null before.
    [[nodiscard]] TForm* MainForm() const noexcept;

    // Shows the main form as the process's start-up information asks, and
    // processes messages until the main form is closed. Needs a form
    // created before.
    void Run();

    // Shows the standard error box for `exception`: its message by the "."
    // rule of rtl::ErrorBoxText, the title as caption, the stop icon and one
    // OK button, owned by the application window. Until the user dismisses
    // it, every other window of the program is disabled; then they are
    // enabled again, the window that was active is activated again, and the
    // floating-point unit is reset to the class library's policy.
    void ShowException(const rtl::Exception& exception);

    // Handles the exception being caught; call it only inside a catch block.
    // Releases the mouse capture, drops an rtl::EAbort, shows any other
    // rtl::Exception and, for an exception of any other type, an error box
    // with an empty text.
    void HandleException();

    // The caption of every error box (UTF-8).
    [[nodiscard]] const std::string& Title() const noexcept;

    // The default title for the executable at `path`: the file name without
    // its directory, cut at its first ".", its first character as it stands
    // and every other lower-cased by the system's locale:
    // "C:\x\SAMPLE.V2.EXE" gives "Sample".
    [[nodiscard]] static std::wstring TitleOfExecutable(const std::wstring& path);

private:
    static long long __stdcall WindowProcedure(HWND__* window, unsigned message, unsigned long long wParam,
                                               long long lParam);
    // Handles the keys that move the focus or press a button; true when
    // `message` is done with.
    bool PreTranslate(const tagMSG& message);

    HWND__* window_ = nullptr;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object, null before it is constructed and after it
// is destroyed.
extern TApplication* Application;

// Handles the exception being caught as Application->HandleException does;
// without an application object in the same way with the executable's
// default title as the error box's caption. Call it only inside a catch
// block.
void HandleEventException();

}  // namespace gui
