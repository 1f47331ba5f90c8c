#pragma once

#include "platform/gui/win32/FormDescription.h"
#include "platform/gui/win32/TNotifyEvent.h"

#include <string>

struct HWND__;
struct HFONT__;

namespace gui {

// A control of a form: a child window of one of the system's control
// classes, placed at its described bounds scaled to the form's dpi. Its
// window's user data points back at it; the form destroys the window.
class TControl : public TObject {
public:
    // The control whose window is `window`, or null for a window that is no
    // control of ours.
    [[nodiscard]] static TControl* Of(HWND__* window) noexcept;

    [[nodiscard]] HWND__* Handle() const noexcept;
    [[nodiscard]] const std::string& Name() const noexcept;

    // Places the control at its bounds scaled from 96 dpi to `dpi`, moved by
    // the form's scroll position (`scrollX`, `scrollY`), in `font`.
    void Place(int dpi, int scrollX, int scrollY, HFONT__* font);

    // A notification code of WM_COMMAND from the control's window.
    virtual void Command(unsigned code);

    // Called when a message that may have run the program's code is done.
    virtual void EndOfMessage();

protected:
    // Creates the window of class `windowClass` with `style` (WS_CHILD and
    // WS_VISIBLE added, and WS_TABSTOP when `tabStop`) and `exStyle` on
    // `parent`, with the control's text, as control `id`.
    TControl(HWND__* parent, const TDescribedControl& description, const wchar_t* windowClass, unsigned long style,
             unsigned long exStyle, bool tabStop, int id);

    // The size that Place gives the control at `dpi`; by default its bounds
    // scaled.
    virtual void FitSize(int dpi, HFONT__* font, int& width, int& height) const;

    [[nodiscard]] const TBounds& Bounds() const noexcept;

private:
    HWND__* handle_;
    std::string name_;
    TBounds bounds_;
};

}  // namespace gui
