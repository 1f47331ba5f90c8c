#pragma once

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>

#include <string>

namespace gui {

// A one-line edit box for any text: no length limit and no input filter.
// Entering it with Tab selects its whole text.
//
// Texts longer than kLongText are shown by the box itself: the toolkit's
// line edit measures its whole text on every repaint, seconds for a pasted
// text of megabytes. The box then keeps a window on the text, a first
// character and the pixel offset at which it stands, moved only as far as
// keeps the caret in view, as the toolkit scrolls. Painting and every
// mouse action (click, Shift-click, drag, double and triple click) lay out
// the same stretch of text around that window, so a click lands on the
// character painted under the mouse; the keys move the caret as they do in
// the toolkit's line edit, and the window follows it.
class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    static constexpr qsizetype kLongText = 65536;

    explicit TEdit(QWidget* parent);

    // The whole current text as UTF-8, read at the moment of the call.
    [[nodiscard]] std::string Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Stretch;

    [[nodiscard]] bool IsLong() const;
    // Where the text goes: the contents less the margins the toolkit keeps.
    [[nodiscard]] QRect TextArea() const;
    // Moves the window so that the caret is in view and, when the text's
    // end is in view, the text fills the area up to its last columns.
    void FollowCaret();
    // Moves the window so that position `end` stands at `column` of the
    // area, or to the text's start when the text before `end` is narrower.
    void AlignRight(int end, int column);
    // How many characters on either side of the window's first character
    // span the area, and a drag beyond either edge, at least.
    [[nodiscard]] int Reach() const;
    // The caret's last column in the area, from the area's left edge.
    [[nodiscard]] int LastColumn() const;
    // The laid-out text around the window, from which painting and hit
    // tests read their positions.
    [[nodiscard]] Stretch Visible() const;
    // The character position at widget x `x`; left or right of the area it
    // is the character just outside, so a drag there scrolls.
    [[nodiscard]] int PositionAt(int x);
    // Puts the caret at `position`; with `mark` the selection runs from its
    // anchor (the end that the caret is not at) to there.
    void MoveCaret(int position, bool mark);
    // Selects the word at `position` as the toolkit's double click does.
    void SelectWordAt(int position);
    void PaintLongText();

    int first_ = 0;       // the first character of the window
    qreal offset_ = 0;    // its x relative to the area's left edge
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};

}  // namespace gui
