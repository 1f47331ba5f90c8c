/*
 * Creates the child window behind a control and links the two through the window's user data,
 * which Of reads back. The window starts without a size; Place later gives it font, position and
 * size in pixels, worked out from bounds kept at 96 dpi.
 */
#include "platform/gui/win32/TControl.h"

#include "platform/gui/win32/WideText.h"

#include <windows.h>

namespace gui {

namespace {
constexpr int kDesignDpi = 96;
}

TControl::TControl(HWND parent, const TDescribedControl& description, const wchar_t* windowClass, unsigned long style,
                   unsigned long exStyle, bool tabStop, int id)
    : handle_(nullptr), name_(description.name), bounds_(description.bounds)
{
    const DWORD fullStyle = style | WS_CHILD | WS_VISIBLE | (tabStop ? WS_TABSTOP : 0);
    // For a child window the menu argument carries the control id.
    handle_ = CreateWindowExW(exStyle, windowClass, Utf16(description.text).c_str(), fullStyle, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TControl* TControl::Of(HWND window) noexcept
{
    if (window == nullptr) return nullptr;
    return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND TControl::Handle() const noexcept
{
    return handle_;
}

const std::string& TControl::Name() const noexcept
{
    return name_;
}

const TBounds& TControl::Bounds() const noexcept
{
    return bounds_;
}

void TControl::Place(int dpi, int scrollX, int scrollY, HFONT font)
{
    // FALSE asks for no redraw here; the InvalidateRect at the end repaints once.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    int width = 0;
    int height = 0;
    FitSize(dpi, font, width, height);
    // Scaling starts from the 96 dpi bounds each time, so rounding does not add up: left 10 at 144
    // dpi gives 15, less a scroll of 4 gives 11.
    SetWindowPos(handle_, nullptr, MulDiv(bounds_.left, dpi, kDesignDpi) - scrollX,
                 MulDiv(bounds_.top, dpi, kDesignDpi) - scrollY, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::FitSize(int dpi, HFONT, int& width, int& height) const
{
    width = MulDiv(bounds_.width, dpi, kDesignDpi);
    height = MulDiv(bounds_.height, dpi, kDesignDpi);
}

void TControl::Command(unsigned) {}

void TControl::EndOfMessage() {}

}  // namespace gui
