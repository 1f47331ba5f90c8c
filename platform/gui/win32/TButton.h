#pragma once

#include "platform/gui/win32/TControl.h"

namespace gui {

// A push button. A press by mouse or Space, or Enter while it has the focus
// (the application's message loop turns that into a press; Esc never),
// calls OnClick once with the button as Sender. What leaves the handler
// goes to the form's window procedure, which hands it to the application.
class TButton : public TControl {
public:
    TButton(HWND__* parent, const TDescribedControl& description, bool tabStop, int id);

    TNotifyEvent OnClick;

    void Command(unsigned code) override;
};

}  // namespace gui
