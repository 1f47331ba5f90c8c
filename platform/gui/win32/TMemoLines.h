#pragma once

#include "platform/rtl/TStrings.h"

#include <cstddef>
#include <string>

struct HWND__;

namespace gui {

// The line list of a memo, and the one place that knows how the memo's
// text encodes lines: each line ends with CR LF. Each Add puts one line at
// the end of the memo's text. When the text is empty or ends with a line
// break, the line and a line break go in; when it ends without one (the
// user typed there), a line break and then the line go in, so the line
// starts on a line of its own and an empty line only supplies the missing
// break.
//
// The appends of one message's handling (a run) are kept in order and go
// into the text box as one insertion when the message is done (Flush), so
// the box lays out and paints them once: nothing can read or see the box in
// between, as its thread handles no message meanwhile. The insertion leaves
// no undo step and puts the caret at the end of the text, in view.
class TMemoLines : public rtl::TStrings {
public:
    // The lines of the memo whose window is `memo`.
    explicit TMemoLines(HWND__* memo) noexcept;

    // Appends `line` (UTF-8, without a line break) as described above.
    // Raises rtl::EInvalidOperation "Text exceeds memo capacity" through
    // rtl::CheckMemoRoom when the text, in UTF-16 units with two for each
    // line break, would grow past rtl::kMemoCapacity; the text is then
    // unchanged by this append.
    void Add(const std::string& line) override;

    // Puts the lines appended since the last Flush into the text box.
    void Flush();

private:
    HWND__* memo_;
    std::wstring pending_;
    std::size_t characters_ = 0;  // of the box's text when the pending lines began
    bool endsWithBreak_ = true;   // the text with the pending lines
    bool pendingOpen_ = false;
};

}  // namespace gui
