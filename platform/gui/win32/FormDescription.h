#pragma once

#include "platform/gui/win32/TNotifyEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace gui {

class TControl;
class TForm;

// What a form class publishes to its description: its class name, its
// fields (each a pointer to a control of one class, bound to the control of
// its name) and its event handlers (bound by name to a button's OnClick).
// `bind` sets the field of `form` to `control` and answers false when the
// control is not of the field's class; `call` calls the handler of `form`.
struct TPublishedField {
    std::string name;
    std::string className;
    std::function<bool(TForm& form, TControl& control)> bind;
};

struct TPublishedHandler {
    std::string name;
    std::function<void(TForm& form, TObject* Sender)> call;
};

struct TPublished {
    std::string className;
    std::vector<TPublishedField> fields;
    std::vector<TPublishedHandler> handlers;
};

// A place and size in pixels at 96 dpi.
struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One control as a description gives it. `text` is the Caption (TLabel,
// TButton, TCheckBox) or the Text (TEdit); `onClick` names the form's
// handler of a TButton, `buddy` the control that a TLabel labels.
struct TDescribedControl {
    std::string className;
    std::string name;
    TBounds bounds;
    std::string text;
    std::string onClick;
    std::string buddy;
    bool verticalScrollBar = false;  // a TMemo's scroll bar, always shown
    bool wordWrap = true;            // a TMemo without a horizontal scroll bar
};

// A form as a description gives it: the window's outer place and size, its
// caption and font height, and its controls in the order of the
// description, which is the order of their creation. `tabOrder` names the
// controls that the focus visits, in that order.
struct TFormDescription {
    std::string name;
    TBounds bounds;
    std::string caption;
    int fontHeight = 0;
    std::vector<TDescribedControl> controls;
    std::vector<std::string> tabOrder;
};

// Reads `document`, a form description in Qt Designer's format (UTF-8), for
// the form class that `published` describes, and checks it. Raises
// rtl::Exception "Error reading form <class>: <fault>" for the first fault,
// tried in this order: XML that is not well-formed; a root that is no form
// of the published class ("the form's class is <class>"); a control of a
// class other than TButton, TCheckBox, TEdit, TLabel and TMemo ("class
// <class> not found"), or one inside another; a tab stop that names no
// control ("tab stop '<name>' names no control"); a property that the
// object's class does not have ("property <object>.<property> not found") or
// one of the wrong kind; a published field without a control of its name
// ("field <name> not found") or of its class ("field <name> is not of its
// control's class"); a button's OnClick naming no published handler ("method
// <handler> of <button>.OnClick not found"); a label's Buddy naming no
// control ("control <name> of <label>.Buddy not found"). The form's font
// family, which only the Qt layer uses, is read and ignored. Without tab
// stops, every control but the labels takes the focus in the order of the
// description. Does not depend on the locale.
[[nodiscard]] TFormDescription ReadFormDescription(const std::string& document, const TPublished& published);

}  // namespace gui
