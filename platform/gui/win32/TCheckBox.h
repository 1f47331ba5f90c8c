#pragma once

#include "platform/gui/win32/TControl.h"

namespace gui {

// A check box with two states, unticked at first, its caption right of the
// box; a click anywhere on it toggles it.
class TCheckBox : public TControl {
public:
    TCheckBox(HWND__* parent, const TDescribedControl& description, bool tabStop, int id);

    // True exactly when the box is ticked, asked at the moment of the call.
    [[nodiscard]] bool Checked() const;
};

}  // namespace gui
