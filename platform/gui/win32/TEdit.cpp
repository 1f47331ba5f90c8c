/*
 * A single-line system edit box whose text lives in the window; Text copies it out and converts
 * it.
 */
#include "platform/gui/win32/TEdit.h"

#include "platform/gui/win32/WideText.h"

#include <windows.h>

namespace gui {

TEdit::TEdit(HWND parent, const TDescribedControl& description, bool tabStop, int id)
    : TControl(parent, description, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, tabStop, id)
{
    // No limit of our own: the most that the system allows.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

std::string TEdit::Text() const
{
    const int length = GetWindowTextLengthW(Handle());
    // GetWindowTextW needs room for the terminating null; the resize below drops it, and leaves an
    // empty string when nothing was read.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
    return Utf8(text);
}

}  // namespace gui
