/*
 * Creates a static text and measures its caption in the given font, so that the control takes the
 * size the text needs.
 */
#include "platform/gui/win32/TLabel.h"

#include <windows.h>

#include <string>

namespace gui {

TLabel::TLabel(HWND parent, const TDescribedControl& description, int id)
    : TControl(parent, description, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, false, id)
{
}

void TLabel::FitSize(int, HFONT font, int& width, int& height) const
{
    const int length = GetWindowTextLengthW(Handle());
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(Handle(), caption.data(), length + 1);
    caption.resize(static_cast<std::size_t>(length));
    HDC dc = GetDC(Handle());
    // A device context from GetDC starts with a default font, so without this the extent would be
    // that of another font.
    HGDIOBJ previous = SelectObject(dc, font);
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), length, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
    width = extent.right;
    height = extent.bottom;
}

}  // namespace gui
