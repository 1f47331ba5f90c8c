#pragma once

#include "platform/gui/win32/TControl.h"

namespace gui {

// A static text that sizes itself to its caption in the form's font, so a
// font wider than the one a description was laid out for never clips it.
// The form puts a label directly before the control it labels (its buddy)
// in the order of the windows, where screen readers look for a control's
// name.
class TLabel : public TControl {
public:
    TLabel(HWND__* parent, const TDescribedControl& description, int id);

protected:
    void FitSize(int dpi, HFONT__* font, int& width, int& height) const override;
};

}  // namespace gui
