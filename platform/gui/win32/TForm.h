#pragma once

#include "platform/gui/win32/FormDescription.h"
#include "platform/gui/win32/Published.h"

#include <memory>
#include <vector>

struct HWND__;
struct HFONT__;

namespace gui {

class TControl;

// A form: a top-level window whose controls come from a description, the
// RCDATA resource named after the form's class in upper case (TFORM1 for
// TForm1), read by ReadFormDescription.
//
// A descendant declares its controls as published fields and its event
// handlers as published methods taking the Sender (see Published.h). Its
// constructor calls ReadDescription, which creates the controls, sets their
// texts, binds every field and every handler the description names, and
// leaves the form hidden.
//
// The form's place and outer size are the description's, its font "MS Sans
// Serif" of the description's height; all of it scales with the dpi of its
// screen (and again when the window moves to a screen of another dpi). The
// window opens where the description puts it when that lies within the work
// area of its screen; otherwise it is moved the least that brings it there
// and, only where it is larger, made as wide or high as the area. Controls
// keep their place and size when the window is resized; a window smaller
// than its controls shows scroll bars that reach them.
//
// The form's one window procedure catches whatever leaves the handling of a
// message and hands it to the application's exception handling, after the
// memos have shown what the message appended.
class TForm : public TObject {
public:
    // A bare form: a hidden window without controls.
    TForm();
    ~TForm() override;

    // The form's class and what it publishes to its description.
    [[nodiscard]] virtual const TPublished& Published() const = 0;

    [[nodiscard]] HWND__* Handle() const noexcept;

    // Shows the window, as the system's show command `command` asks.
    void Show(int command);

protected:
    // Reads the description of this form's class (a descendant's constructor
    // calls it, once, when its fields exist). Raises rtl::EResNotFound
    // "Resource <class> not found" when there is none, and what
    // ReadFormDescription raises.
    void ReadDescription();

private:
    static long long __stdcall WindowProcedure(HWND__* window, unsigned message, unsigned long long wParam,
                                               long long lParam);
    long long HandleMessage(unsigned message, unsigned long long wParam, long long lParam);
    void Create(const TFormDescription& description);
    void ApplyDpi(int dpi);
    void UpdateScrollBars();
    void Scroll(int bar, unsigned request);
    void Activate(bool active);

    HWND__* window_ = nullptr;
    HFONT__* font_ = nullptr;
    std::vector<std::unique_ptr<TControl>> controls_;
    int fontHeight_ = 0;
    int dpi_ = 0;
    int extentWidth_ = 0;  // the controls' extent at 96 dpi
    int extentHeight_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    HWND__* focus_ = nullptr;  // the control that had the focus when the form was last deactivated
};

}  // namespace gui
