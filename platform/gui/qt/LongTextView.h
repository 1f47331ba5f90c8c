#pragma once

#include <QtGlobal>

class QLineEdit;
class QPainter;
class QRect;
class QStyleOptionFrame;

namespace gui {

// The view of a line edit's text that paints the box and finds the
// character under the mouse without laying out the whole text, for texts
// too long for the toolkit's line edit to measure on every repaint. It
// shows the text, its selection and its caret, and maps mouse positions to
// characters, as the toolkit's line edit does with a short text: it scrolls
// only as far as keeps the caret in view, and a click lands on the
// character painted under the mouse.
//
// Every call takes `panel`, the box's frame option as the box's
// initStyleOption fills it.
class LongTextView {
public:
    // A view of `box`, which outlives it.
    explicit LongTextView(const QLineEdit& box) noexcept;

    // The character position at the box's x `x`: the nearest boundary
    // between characters, or left or right of the text area the character
    // just outside, so that a drag there scrolls. The view follows the
    // caret first.
    [[nodiscard]] int PositionAt(int x, const QStyleOptionFrame& panel);

    // Paints the box with `painter`: its panel, the text in view, the
    // selection and, while the box has the focus, the caret. The view
    // follows the caret first.
    void Paint(QPainter& painter, const QStyleOptionFrame& panel);

private:
    class Span;

    // Where the text goes: the contents less the margins the toolkit keeps.
    [[nodiscard]] QRect TextArea(const QStyleOptionFrame& panel) const;
    // How many characters on either side of the window's first character
    // span `area`, and a drag beyond either edge, at least.
    [[nodiscard]] static int Reach(const QRect& area);
    // The caret's last column in `area`, from its left edge.
    [[nodiscard]] int LastColumn(const QRect& area) const;
    // The laid-out text around the window, from which painting and hit
    // tests read their positions.
    [[nodiscard]] Span Visible(const QRect& area) const;
    // Moves the window so that the caret is in view and, when the text's
    // end is in view, the text fills the area up to its last columns.
    void FollowCaret(const QRect& area);
    // Moves the window so that position `end` stands at `column` of the
    // area, or to the text's start when the text before `end` is narrower.
    void AlignRight(const QRect& area, int end, int column);

    const QLineEdit& box_;
    int first_ = 0;     // the first character of the window
    qreal offset_ = 0;  // its x relative to the area's left edge
};

}  // namespace gui
