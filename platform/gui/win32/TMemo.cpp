/*
 * Sets up a multi-line edit control from its description; appended lines gather in lines_ until
 * EndOfMessage flushes them into the box.
 */
#include "platform/gui/win32/TMemo.h"

#include <windows.h>

namespace gui {

namespace {

unsigned long MemoStyle(const TDescribedControl& description)
{
    unsigned long style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
    if (description.verticalScrollBar) style |= WS_VSCROLL;
    // An edit control with ES_AUTOHSCROLL does not wrap, so both horizontal styles are left out
    // when wrapping is wanted.
    if (!description.wordWrap) style |= ES_AUTOHSCROLL | WS_HSCROLL;
    return style;
}

}  // namespace

TMemo::TMemo(HWND parent, const TDescribedControl& description, bool tabStop, int id)
    : TControl(parent, description, L"EDIT", MemoStyle(description), WS_EX_CLIENTEDGE, tabStop, id)
{
    // Zero sets the system's maximum.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

TMemoLines& TMemo::Lines() noexcept
{
    return lines_;
}

void TMemo::EndOfMessage()
{
    lines_.Flush();
}

}  // namespace gui
