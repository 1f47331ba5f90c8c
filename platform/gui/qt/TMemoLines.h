#pragma once

#include "platform/rtl/MemoCapacity.h"
#include "platform/rtl/TStrings.h"

#include <QTextCursor>
#include <QTextFormat>
#include <QtGlobal>

#include <string>

class QPlainTextEdit;
class QTextBlock;

namespace gui {

// The line list of a memo, and the one place that knows how the memo's
// text encodes lines. Each Add puts one line at the end of the memo's
// text. When the text is empty or ends with a line break, the line and a
// line break go in; when it ends without one (the user typed there), a line
// break and then the line go in, so the line starts on a line of its own and
// an empty line only supplies the missing break.
//
// Appends that follow each other without the event loop running in between
// are laid out, and scroll the caret (left at the end of the text) into
// view, once, when the event loop runs next; nothing is painted before.
// Program appends are no undo steps: they clear the memo's undo history, as
// a replacement that cannot be undone does. The line breaks of appends read
// as line breaks in the memo's plain text and on the clipboard, and the
// memo's scroll bar spans every appended line before the toolkit has laid
// the lines out.
class TMemoLines : public rtl::TStrings {
public:
    // The lines of `memo`, which owns this list.
    explicit TMemoLines(QPlainTextEdit& memo) noexcept;

    // Appends `line` (UTF-8, without a line break) as described above.
    // Raises rtl::EInvalidOperation "Text exceeds memo capacity" when the
    // text would grow past the capacity (rtl::kMemoCapacity unless set); the
    // text is then unchanged.
    void Add(const std::string& line) override;

    // Sets the capacity for the appends from now on; text already in the
    // memo stays, even beyond it.
    void SetCapacity(qsizetype capacity) noexcept;

    // The line that `position` of the memo's text lies in, selected from
    // its start through its line break; the text's last line has none.
    [[nodiscard]] QTextCursor LineAt(int position) const;

    // Sets the line count of each paragraph that the memo has not laid out
    // to its number of lines, as if none of them wrapped, and has the memo's
    // scroll bar span them. A change of the memo's width makes the toolkit
    // count one line for each such paragraph; call this after one.
    void RestoreLineCounts();

private:
    // The lines of `paragraph` when none of them wraps.
    [[nodiscard]] static int LinesOf(const QTextBlock& paragraph);

    void OpenBatch();
    void CloseBatch();

    QPlainTextEdit& memo_;
    qsizetype capacity_ = rtl::kMemoCapacity;
    QTextCursor cursor_;
    QTextBlockFormat blockFormat_;  // the formats at the end of the text when the batch opened
    QTextCharFormat charFormat_;
    bool endsWithBreak_ = true;  // the text is empty or ends with a line break
    bool batchOpen_ = false;
    int linesInBlock_ = 0;  // the lines of the text's last paragraph
};

}  // namespace gui
