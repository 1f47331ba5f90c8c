#pragma once

#include "platform/gui/win32/TControl.h"

#include <string>

namespace gui {

// A one-line edit box for any text: no length limit beyond the system's and
// no input filter. Entering it with Tab selects its whole text (the
// application's message loop does that).
class TEdit : public TControl {
public:
    TEdit(HWND__* parent, const TDescribedControl& description, bool tabStop, int id);

    // The whole current text as UTF-8, read at the moment of the call: its
    // length first, then that many characters.
    [[nodiscard]] std::string Text() const;
};

}  // namespace gui
