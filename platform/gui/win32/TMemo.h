#pragma once

#include "platform/gui/win32/TControl.h"
#include "platform/gui/win32/TMemoLines.h"

namespace gui {

// A multi-line text box that the user may edit and the program appends to
// through Lines(). Long lines wrap at the box's width (unless its
// description asks for no wrapping), the vertical scroll bar is always
// there when described, Enter starts a new line, and Tab moves the focus on
// (the application's message loop does that). Its text limit is the
// system's maximum.
class TMemo : public TControl {
public:
    TMemo(HWND__* parent, const TDescribedControl& description, bool tabStop, int id);

    // The memo's line list; it lives as long as the memo.
    [[nodiscard]] TMemoLines& Lines() noexcept;

    // Shows what the appends of the message just handled added.
    void EndOfMessage() override;

private:
    TMemoLines lines_{Handle()};
};

}  // namespace gui
