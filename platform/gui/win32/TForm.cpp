/*
 * Builds a top-level window from a resource and runs it. ReadDescription loads and parses the
 * description, lets Create make the window and its controls, then binds fields and click handlers
 * by name. After that the window procedure drives everything: it finds the form through the
 * window's user data, and HandleMessage passes on commands, focus, scrolling and dpi changes.
 * Bounds and extents stay in 96 dpi units, while the scroll positions are pixels at the current
 * dpi and must match where the child windows really are.
 */
#include "platform/gui/win32/TForm.h"

#include "platform/gui/win32/TApplication.h"
#include "platform/gui/win32/TButton.h"
#include "platform/gui/win32/TCheckBox.h"
#include "platform/gui/win32/TEdit.h"
#include "platform/gui/win32/TLabel.h"
#include "platform/gui/win32/TMemo.h"
#include "platform/gui/win32/WideText.h"
#include "platform/rtl/Exception.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace gui {

namespace {

constexpr wchar_t kWindowClass[] = L"TForm";
constexpr wchar_t kFontFace[] = L"MS Sans Serif";
constexpr int kDesignDpi = 96;
// Control ids start above those of the dialog manager's OK and Cancel.
constexpr int kFirstControlId = 100;
// What one line of the scroll bars' arrows scrolls, at 96 dpi.
constexpr int kScrollLine = 16;

void RegisterWindowClass(WNDPROC procedure)
{
    // The static's initializer runs on the first call only, so further forms reuse the class
    // instead of registering its name again.
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        // A system colour used as a class brush must be given as its index plus one.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    static_cast<void>(registered);
}

std::wstring UpperCase(const std::string& ascii)
{
    std::wstring upper;
    for (const char c : ascii) upper += static_cast<wchar_t>(std::towupper(static_cast<wchar_t>(c)));
    return upper;
}

// The bytes of the RCDATA resource named after `className` in upper case;
// raises EResNotFound "Resource <className> not found" without it.
std::string DescriptionResource(const std::string& className)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, UpperCase(className).c_str(), MAKEINTRESOURCEW(10));
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) throw rtl::EResNotFound("Resource " + className + " not found");
    // Copies by the resource's size, so zero bytes inside the description do not cut it short.
    return std::string(static_cast<const char*>(bytes), SizeofResource(module, resource));
}

std::unique_ptr<TControl> MakeControl(HWND parent, const TDescribedControl& d, bool tabStop, int id)
{
    if (d.className == "TButton") return std::make_unique<TButton>(parent, d, tabStop, id);
    if (d.className == "TCheckBox") return std::make_unique<TCheckBox>(parent, d, tabStop, id);
    if (d.className == "TEdit") return std::make_unique<TEdit>(parent, d, tabStop, id);
    if (d.className == "TLabel") return std::make_unique<TLabel>(parent, d, id);
    // Every class name not tested above ends up as a memo.
    return std::make_unique<TMemo>(parent, d, tabStop, id);
}

// `frame` moved the least that brings it into `area`, and cut to the area's
// width or height where it is wider or higher.
RECT Within(const RECT& frame, const RECT& area)
{
    // Cutting the size first keeps the upper bound of each clamp at or above its lower one, as
    // std::clamp requires. In an area from 0 to 1920, a frame from 1800 to 2200 keeps its width of
    // 400 and moves to 1520.
    const LONG width = std::min(frame.right - frame.left, area.right - area.left);
    const LONG height = std::min(frame.bottom - frame.top, area.bottom - area.top);
    const LONG left = std::clamp(frame.left, area.left, area.right - width);
    const LONG top = std::clamp(frame.top, area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}

}  // namespace

TForm::TForm()
{
    RegisterWindowClass(&TForm::WindowProcedure);
}

TForm::~TForm()
{
    // The window goes first, taking its child windows with it, while the control objects still
    // exist: WindowProcedure runs during this call and walks controls_. A window that the user has
    // closed is already null here. The font follows once no control's window uses it.
    if (window_ != nullptr) DestroyWindow(window_);
    if (font_ != nullptr) DeleteObject(font_);
}

HWND TForm::Handle() const noexcept
{
    return window_;
}

void TForm::Show(int command)
{
    ShowWindow(window_, command);
    // Paints at once instead of waiting for the message loop to reach the paint message.
    UpdateWindow(window_);
}

void TForm::ReadDescription()
{
    const TPublished& published = Published();
    const TFormDescription description =
        ReadFormDescription(DescriptionResource(published.className), published);
    Create(description);
    // Fields are matched to controls by name. A bind that returns false means the control has
    // another class than the field, and reading stops there; a field without a control of its name
    // is passed over by this loop.
    for (const TPublishedField& field : published.fields) {
        for (const auto& control : controls_)
            if (control->Name() == field.name && !field.bind(*this, *control))
                throw rtl::Exception("Error reading form " + published.className + ": field " + field.name +
                                     " is not of its control's class");
    }
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<TButton*>(control.get());
        if (button == nullptr) continue;
        for (const TDescribedControl& d : description.controls) {
            if (d.name != button->Name() || d.onClick.empty()) continue;
            for (const TPublishedHandler& handler : published.handlers) {
                if (handler.name != d.onClick) continue;
                // The handler's function is copied into the closure, while the form is held by
                // pointer; that pointer stays good because the form owns the button.
                button->OnClick = [this, call = handler.call](TObject* Sender) { call(*this, Sender); };
            }
        }
    }
}

void TForm::Create(const TFormDescription& description)
{
    const TBounds& b = description.bounds;
    // Passing `this` lets WindowProcedure connect window and form during this call, before window_
    // is assigned here. The size is still unscaled, because the dpi can be asked only of an
    // existing window.
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, Utf16(description.caption).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, b.left, b.top,
                              b.width, b.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    fontHeight_ = description.fontHeight;

    // The controls in the order of the description, then their windows in
    // tab order, each label just before the control it labels and the other
    // labels after them all.
    int id = kFirstControlId;
    for (const TDescribedControl& d : description.controls) {
        const bool tabStop =
            std::find(description.tabOrder.begin(), description.tabOrder.end(), d.name) != description.tabOrder.end();
        controls_.push_back(MakeControl(window_, d, tabStop, id++));
        // The extent is the furthest right and bottom edge of the controls, from the form's
        // origin: a control at left 200, 80 wide, makes it at least 280. UpdateScrollBars measures
        // the client area against it.
        extentWidth_ = std::max(extentWidth_, d.bounds.left + d.bounds.width);
        extentHeight_ = std::max(extentHeight_, d.bounds.top + d.bounds.height);
    }
    std::vector<HWND> order;
    const auto controlNamed = [this](const std::string& name) -> HWND {
        for (const auto& c : controls_)
            if (c->Name() == name) return c->Handle();
        return nullptr;
    };
    for (const std::string& name : description.tabOrder) {
        // With a tab order of Edit1, Button1 and a Label1 whose buddy is Edit1, the list becomes
        // Label1, Edit1, Button1.
        for (const TDescribedControl& d : description.controls)
            if (d.buddy == name) order.push_back(controlNamed(d.name));
        order.push_back(controlNamed(name));
    }
    for (const auto& c : controls_)
        if (std::find(order.begin(), order.end(), c->Handle()) == order.end()) order.push_back(c->Handle());
    // Tab navigation follows the stacking order of sibling windows, so each window is put directly
    // behind the one before it, beginning at the top.
    HWND previous = HWND_TOP;
    for (HWND control : order) {
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }

    const int dpi = static_cast<int>(GetDpiForWindow(window_));
    // Only the size is scaled; the position is taken as it stands. At 144 dpi a 400 by 300 form
    // becomes 600 by 450.
    RECT frame{b.left, b.top, b.left + MulDiv(b.width, dpi, kDesignDpi), b.top + MulDiv(b.height, dpi, kDesignDpi)};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // A frame that touches no screen is fitted into the primary one.
    if (GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTOPRIMARY), &monitor)) frame = Within(frame, monitor.rcWork);
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes after the final resize, so the scroll bars are worked out from the real client area.
    ApplyDpi(dpi);
}

void TForm::ApplyDpi(int dpi)
{
    dpi_ = dpi;
    // The negative height asks for character height rather than cell height, whatever the sign in
    // the description: 11 or -11 at 144 dpi gives -17.
    HFONT font = CreateFontW(-MulDiv(std::abs(fontHeight_), dpi, kDesignDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, kFontFace);
    // Each control gets the new font before the old one is deleted, since their windows go on
    // using the old one until then.
    for (const auto& control : controls_) control->Place(dpi, scrollX_, scrollY_, font);
    if (font_ != nullptr) DeleteObject(font_);
    font_ = font;
    UpdateScrollBars();
}

void TForm::UpdateScrollBars()
{
    // The client area without scroll bars, and the bars that the controls'
    // extent needs in it: a bar for one direction narrows the other.
    RECT client{};
    GetClientRect(window_, &client);
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    const int barWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi_));
    const int barHeight = GetSystemMetricsForDpi(SM_CYHSCROLL, static_cast<UINT>(dpi_));
    // Bars now shown have already been taken off the client area, so their thickness is added
    // back; otherwise the result would depend on the previous state.
    int pages[] = {client.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0),
                   client.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0)};
    const int extents[] = {MulDiv(extentWidth_, dpi_, kDesignDpi), MulDiv(extentHeight_, dpi_, kDesignDpi)};
    bool horizontal = extents[0] > pages[0];
    const bool vertical = extents[1] > pages[1] || (horizontal && extents[1] > pages[1] - barHeight);
    // The vertical bar can make the horizontal one necessary, hence the second test. With 300 by
    // 200 pixels, controls reaching 290 by 210 and bars of 17, the height calls for a vertical
    // bar; the width left is 283, less than 290, so both bars appear and the height becomes 183.
    if (vertical) pages[0] -= barWidth;
    horizontal = extents[0] > pages[0];
    if (horizontal) pages[1] -= barHeight;

    const int bars[] = {SB_HORZ, SB_VERT};
    int* positions[] = {&scrollX_, &scrollY_};
    for (int i = 0; i < 2; ++i) {
        const int largest = std::max(0, extents[i] - pages[i]);
        // A window that has grown may be scrolled further than it now can be. The contents are
        // moved back by the excess: at position 50 with a largest of 7, by 43 pixels.
        const int position = std::min(*positions[i], largest);
        if (position != *positions[i]) {
            const int by = *positions[i] - position;
            ScrollWindowEx(window_, i == 0 ? by : 0, i == 1 ? by : 0, nullptr, nullptr, nullptr, nullptr,
                           SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
            *positions[i] = position;
        }
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range is inclusive, so the last position is the extent less one. The system hides a
        // bar whose page covers the whole range, which is how bars disappear again.
        info.nMax = extents[i] - 1;
        info.nPage = static_cast<UINT>(std::max(0, pages[i]));
        info.nPos = position;
        SetScrollInfo(window_, bars[i], &info, TRUE);
    }
}

void TForm::Scroll(int bar, unsigned request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    const int line = MulDiv(kScrollLine, dpi_, kDesignDpi);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    // The tracked position comes from the scroll info because the message itself carries only 16
    // bits of it.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    // The last position still fills the page: an extent of 290 with a page of 283 stops at 7,
    // which is also where SB_BOTTOM ends up.
    position = std::clamp(position, 0, std::max(0, info.nMax + 1 - static_cast<int>(info.nPage)));
    int& current = bar == SB_HORZ ? scrollX_ : scrollY_;
    // Contents move against the scroll position: going down by 24 gives -24, which shifts the
    // child windows up. The stored position changes along with them, so that a later Place agrees
    // with the screen.
    const int by = current - position;
    if (by == 0) return;
    current = position;
    ScrollWindowEx(window_, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
}

void TForm::Activate(bool active)
{
    if (!active) {
        HWND focus = GetFocus();
        // IsChild is false for the form itself, so only a control's window is remembered;
        // otherwise the earlier one is kept.
        if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
        return;
    }
    // On the first activation nothing is remembered yet, and the first control with a tab stop
    // gets the focus.
    HWND target = focus_ != nullptr ? focus_ : GetNextDlgTabItem(window_, nullptr, FALSE);
    if (target != nullptr) SetFocus(target);
}

long long TForm::HandleMessage(unsigned message, unsigned long long wParam, long long lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Commands that come from no control carry a null window, for which Of returns null, and
        // are dropped.
        if (TControl* control = TControl::Of(reinterpret_cast<HWND>(lParam)))
            control->Command(HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        Activate(LOWORD(wParam) != WA_INACTIVE);
        // Not passed to DefWindowProcW, which would set the focus to the form's own window and
        // undo Activate's choice.
        return 0;
    case WM_SIZE:
        // The dpi is zero until Create calls ApplyDpi; sizes reported before that are ignored, as
        // the controls are not placed yet.
        if (dpi_ != 0) UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        // The controls are rescaled first; the move to the system's suggested frame then changes
        // the size, and WM_SIZE refits the scroll bars.
        ApplyDpi(HIWORD(wParam));
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        // CreateForm lists a form only after its constructor returns, so a form destroyed because
        // its constructor raised does not end the message loop.
        if (Application != nullptr && Application->MainForm() == this) PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        // Tells the destructor that there is no window left to destroy.
        window_ = nullptr;
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

long long __stdcall TForm::WindowProcedure(HWND window, unsigned message, unsigned long long wParam, long long lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here because HandleMessage passes window_ to DefWindowProcW for messages that arrive
        // before CreateWindowExW has returned.
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Covers messages sent before WM_NCCREATE and after WM_NCDESTROY, when no form is attached.
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    long long result = 0;
    try {
        result = form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        for (const auto& control : form->controls_) control->EndOfMessage();
        HandleEventException();
        return 0;
    }
    for (const auto& control : form->controls_) control->EndOfMessage();
    return result;
}

}  // namespace gui
