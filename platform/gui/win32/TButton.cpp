/*
 * Passes a system push button's click notification to OnClick; Command ignores other codes, and
 * clicks without a handler.
 */
#include "platform/gui/win32/TButton.h"

#include <windows.h>

namespace gui {

TButton::TButton(HWND parent, const TDescribedControl& description, bool tabStop, int id)
    : TControl(parent, description, L"BUTTON", BS_PUSHBUTTON, 0, tabStop, id)
{
}

void TButton::Command(unsigned code)
{
    if (code == BN_CLICKED && OnClick) OnClick(this);
}

}  // namespace gui
