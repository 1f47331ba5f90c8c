/*
 * Runs the program's message loop and shows exceptions in an error box. The constructor prepares
 * the floating-point unit, format settings, title and an owner window for the box, and then sets
 * the global Application; the destructor undoes this once the forms are gone. Run shows the first
 * form and offers each message to PreTranslate, which handles Tab, Enter and Escape before normal
 * dispatch. HandleEventException must be called while an exception is being caught, and works with
 * or without an Application.
 */
#include "platform/gui/win32/TApplication.h"

#include "platform/gui/win32/TButton.h"
#include "platform/gui/win32/TEdit.h"
#include "platform/gui/win32/WideText.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatingPoint.h"
#include "platform/rtl/FormatSettings.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace gui {

TApplication* Application = nullptr;

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";
// The section that WM_SETTINGCHANGE names for a change of the regional
// settings.
constexpr wchar_t kRegionalSettings[] = L"intl";
constexpr DWORD kErrorBoxStyle = MB_OK | MB_ICONERROR;

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is cut and reported with the full buffer size, so only a
        // smaller length proves it complete. Otherwise the buffer doubles, from 260 to 520 and so
        // on. A failed call returns 0 and yields an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

struct DisabledWindows {
    DWORD thread;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableWindow(HWND window, LPARAM data)
{
    auto& disabled = *reinterpret_cast<DisabledWindows*>(data);
    // Only windows disabled here are recorded, so one that was already disabled stays so after the
    // box closes.
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled.windows.push_back(window);
    }
    return TRUE;
}

// The error box, owned by `owner`, with every visible and enabled window of
// the thread disabled while it is up.
void ShowErrorBox(HWND owner, const std::string& title, const rtl::Exception& exception)
{
    // Read before the windows are disabled and the box takes over the activation.
    HWND active = GetActiveWindow();
    DisabledWindows disabled{GetCurrentThreadId(), {}};
    EnumThreadWindows(disabled.thread, &DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    MessageBoxW(owner, Utf16(rtl::ErrorBoxText(exception.Message())).c_str(), Utf16(title).c_str(),
                kErrorBoxStyle);
    // Enabled again before the activation, so that the window made active can take input. It may
    // have been destroyed while the box was up, hence the IsWindow test.
    for (HWND window : disabled.windows) EnableWindow(window, TRUE);
    if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
    rtl::InitFloatingPointUnit(rtl::FloatingPointPolicy::kWindowsWindow);
}

// The handling of the exception being caught, with `title` as the caption.
void HandleCaught(HWND owner, const std::string& title)
{
    // A control that still holds the mouse capture would keep drawing mouse input to itself while
    // the box is up.
    if (GetCapture() != nullptr) ReleaseCapture();
    try {
        // Rethrows the current exception to sort it by type: EAbort ends silently, anything else
        // is shown. With no exception being handled this would terminate the program.
        throw;
    } catch (const rtl::EAbort&) {
    } catch (...) {
        ShowErrorBox(owner, title, rtl::Exception(rtl::CurrentExceptionText(rtl::ForeignExceptionText::kEmpty)));
    }
}

}  // namespace

TApplication::TApplication(int&, char**)
{
    rtl::InitFloatingPointUnit(rtl::FloatingPointPolicy::kWindowsWindow);
    rtl::GetFormatSettings();
    title_ = Utf8(TitleOfExecutable(ExecutablePath()));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TApplication::WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, kWindowClass, Utf16(title_).c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    Application = this;
}

TApplication::~TApplication()
{
    // The forms are destroyed while the owner window and Application still exist, as their
    // destructors may use either.
    forms_.clear();
    if (window_ != nullptr) DestroyWindow(window_);
    Application = nullptr;
}

void TApplication::SetApplicationId(const char*) {}

void TApplication::Initialize() {}

TForm* TApplication::MainForm() const noexcept
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::Run()
{
    forms_.front()->Show(SW_SHOWDEFAULT);
    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Answers true when the key is used up and must not be dispatched. Only keys pressed while the
// focus is inside the main form are considered.
bool TApplication::PreTranslate(const MSG& message)
{
    if (message.message != WM_KEYDOWN) return false;
    TForm* form = MainForm();
    HWND focus = GetFocus();
    if (form == nullptr || focus == nullptr || !IsChild(form->Handle(), focus)) return false;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // Bit 30 tells that the key was already down, so holding Enter clicks a button once.
    const bool repeated = (message.lParam & (1L << 30)) != 0;
    switch (message.wParam) {
    case VK_TAB: {
        if (control) return false;
        const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        HWND next = GetNextDlgTabItem(form->Handle(), focus, back);
        if (next == nullptr) return true;
        SetFocus(next);
        // Selects the whole text, so typing after Tab replaces it.
        if (dynamic_cast<TEdit*>(TControl::Of(next)) != nullptr) SendMessageW(next, EM_SETSEL, 0, -1);
        return true;
    }
    case VK_RETURN:
        if (dynamic_cast<TButton*>(TControl::Of(focus)) == nullptr) return false;
        if (!repeated) SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    case VK_ESCAPE:
        return true;
    default:
        return false;
    }
}

void TApplication::ShowException(const rtl::Exception& exception)
{
    ShowErrorBox(window_, title_, exception);
}

void TApplication::HandleException()
{
    HandleCaught(window_, title_);
}

const std::string& TApplication::Title() const noexcept
{
    return title_;
}

std::wstring TApplication::TitleOfExecutable(const std::wstring& path)
{
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // path. "C:\Apps\MYTOOL.v2.exe" becomes "MYTOOL", cut at the first dot, and then "Mytool".
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find(L'.'));
    if (name.empty()) return name;
    // A high surrogate and the unit after it form one character, so both are left as they are.
    const std::size_t first = name[0] >= 0xD800 && name[0] <= 0xDBFF ? 2 : 1;
    if (name.size() > first) CharLowerBuffW(name.data() + first, static_cast<DWORD>(name.size() - first));
    return name;
}

long long __stdcall TApplication::WindowProcedure(HWND window, unsigned message, unsigned long long wParam,
                                                  long long lParam)
{
    if (message == WM_SETTINGCHANGE && lParam != 0 &&
        std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), kRegionalSettings) == 0)
        rtl::GetFormatSettings();
    return DefWindowProcW(window, message, wParam, lParam);
}

void HandleEventException()
{
    if (Application != nullptr) Application->HandleException();
    else HandleCaught(nullptr, Utf8(TApplication::TitleOfExecutable(ExecutablePath())));
}

}  // namespace gui
