// window_reader: reads the running window of muenzexperiment.exe from
// outside, as the tests of the Windows build see it, through the messages
// that any program may send to another's windows (WM_GETTEXT, BM_GETCHECK,
// EM_GETSEL and the like); it installs no hook and changes nothing.
//
//   window_reader state      the form, its controls, the focus, an error box
//   window_reader memo       the memo's text, as UTF-16 units turned to UTF-8
//   window_reader fpu        the x87 control word of the window's thread
//   window_reader errorbox   the errorbox lines of state for an error box of any process
//   window_reader broadcast  broadcasts a change of the regional settings
//
// Lines of `state` (screen coordinates s, client coordinates c; texts last):
//   form <enabled> <visible> <sx> <sy> <width> <height> <client width> <client height> <dpi> <title>
//   control <class> <id> <cx> <cy> <width> <height> <sx> <sy> <tab stop> <checked> <text>
//   memo <display lines, wrapped pieces counting> <horizontal scroll bar> <vertical scroll bar>
//   focus <id of the focused control, 0 for none>
//   selection <start> <end>        of the focused edit box
//   errorbox <sx> <sy> <width> <height> <caption>
//   errortext <text>
//   erroricon
//   errorbutton <sx> <sy> <width> <height> <caption>
// Exit status 3 when there is no form.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kFormClass[] = L"TForm";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr UINT kTimeout = 60000;
constexpr int kNoForm = 3;

std::string Utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    return utf8;
}

void Write(const std::string& bytes)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

LRESULT Send(HWND window, UINT message, WPARAM w, LPARAM l)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, w, l, SMTO_NORMAL, kTimeout, &result);
    return static_cast<LRESULT>(result);
}

std::wstring Text(HWND window)
{
    const auto length = static_cast<std::size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto read = static_cast<std::size_t>(Send(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(read);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::string Line(const char* format, ...)
{
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if ((search.process == 0 || process == search.process) && ClassOf(window) == kDialogClass && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The lines of the visible error box of `process` (of any process for 0).
std::string ErrorBox(DWORD process)
{
    std::string out;
    Search search{process, nullptr};
    EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
        RECT r{};
        GetWindowRect(search.found, &r);
        out += Line("errorbox %ld %ld %ld %ld ", r.left, r.top, r.right - r.left, r.bottom - r.top);
        out += Utf8(Text(search.found)) + "\n";
        for (HWND child : Children(search.found)) {
            if (!IsWindowVisible(child)) continue;
            const std::wstring cls = ClassOf(child);
            RECT b{};
            GetWindowRect(child, &b);
            if (cls == L"Button") {
                out += Line("errorbutton %ld %ld %ld %ld ", b.left, b.top, b.right - b.left, b.bottom - b.top);
                out += Utf8(Text(child)) + "\n";
            } else if (cls == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                out += "erroricon\n";
            } else if (cls == L"Static") {
                out += "errortext " + Utf8(Text(child)) + "\n";
            }
        }
    }
    return out;
}

int State(HWND form)
{
    std::string out;
    RECT frame{};
    GetWindowRect(form, &frame);
    RECT client{};
    GetClientRect(form, &client);
    out += Line("form %d %d %ld %ld %ld %ld %ld %ld %u ", IsWindowEnabled(form) ? 1 : 0, IsWindowVisible(form) ? 1 : 0,
                frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, client.right, client.bottom,
                GetDpiForWindow(form));
    out += Utf8(Text(form)) + "\n";
    for (HWND control : Children(form)) {
        RECT r{};
        GetWindowRect(control, &r);
        POINT c{r.left, r.top};
        ScreenToClient(form, &c);
        const std::wstring cls = ClassOf(control);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const bool memo = cls == L"Edit" && (style & ES_MULTILINE) != 0;
        const bool button = cls == L"Button";
        out += Line("control %s %d %ld %ld %ld %ld %ld %ld %d %d ", memo ? "Memo" : Utf8(cls).c_str(),
                    GetDlgCtrlID(control), c.x, c.y, r.right - r.left, r.bottom - r.top, r.left, r.top,
                    (style & WS_TABSTOP) != 0 ? 1 : 0, button ? static_cast<int>(Send(control, BM_GETCHECK, 0, 0)) : 0);
        out += (memo ? std::string() : Utf8(Text(control))) + "\n";
        if (memo)
            out += Line("memo %d %d %d\n", static_cast<int>(Send(control, EM_GETLINECOUNT, 0, 0)),
                        (style & WS_HSCROLL) != 0 ? 1 : 0, (style & WS_VSCROLL) != 0 ? 1 : 0);
    }
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
    out += Line("focus %d\n", info.hwndFocus != nullptr && IsChild(form, info.hwndFocus) ? GetDlgCtrlID(info.hwndFocus) : 0);
    if (info.hwndFocus != nullptr && ClassOf(info.hwndFocus) == L"Edit") {
        DWORD start = 0;
        DWORD end = 0;
        Send(info.hwndFocus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        out += Line("selection %lu %lu\n", start, end);
    }
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    out += ErrorBox(process);
    Write(out);
    return 0;
}

HWND FindMemo(HWND form)
{
    for (HWND control : Children(form))
        if (ClassOf(control) == L"Edit" && (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE) != 0) return control;
    return nullptr;
}

int ControlWord(HWND form)
{
    HANDLE thread = OpenThread(THREAD_GET_CONTEXT | THREAD_SUSPEND_RESUME, FALSE,
                               GetWindowThreadProcessId(form, nullptr));
    if (thread == nullptr) return 1;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FLOATING_POINT;
    SuspendThread(thread);
    const BOOL read = GetThreadContext(thread, &context);
    ResumeThread(thread);
    CloseHandle(thread);
    if (!read) return 1;
    Write(Line("%04x\n", context.FltSave.ControlWord));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"broadcast") {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_NORMAL,
                            kTimeout, &result);
        return 0;
    }
    if (command == L"errorbox") {
        Write(ErrorBox(0));
        return 0;
    }
    HWND form = FindWindowW(kFormClass, nullptr);
    if (form == nullptr) return kNoForm;
    if (command == L"state") return State(form);
    if (command == L"memo") {
        HWND memo = FindMemo(form);
        if (memo == nullptr) return 1;
        Write(Utf8(Text(memo)));
        return 0;
    }
    if (command == L"fpu") return ControlWord(form);
    return 2;
}
