/*
 * Wraps the system's self-toggling check box; the window alone holds the state, so Checked asks it
 * by message.
 */
#include "platform/gui/win32/TCheckBox.h"

#include <windows.h>

namespace gui {

TCheckBox::TCheckBox(HWND parent, const TDescribedControl& description, bool tabStop, int id)
    : TControl(parent, description, L"BUTTON", BS_AUTOCHECKBOX, 0, tabStop, id)
{
}

bool TCheckBox::Checked() const
{
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace gui
