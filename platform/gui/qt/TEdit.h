#pragma once

#include "platform/gui/qt/LongTextView.h"
#include "platform/gui/qt/TripleClick.h"

#include <QLineEdit>

#include <string>

class QStyleOptionFrame;

namespace gui {

// A one-line edit box for any text: no length limit and no input filter.
// Entering it with Tab selects its whole text. A text of any length shows
// and answers the keys and the mouse (click, Shift-click, drag, double and
// triple click) as the toolkit's line edit does with a short one; texts
// longer than kLongText are painted and hit-tested by a LongTextView.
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
    [[nodiscard]] bool IsLong() const;
    // The box's frame option, as the toolkit paints the box with it.
    [[nodiscard]] QStyleOptionFrame Panel() const;
    // The character position under the box's x `x`, from the long-text view.
    [[nodiscard]] int PositionAt(int x);
    // Puts the caret at `position`; with `mark` the selection runs from its
    // anchor (the end that the caret is not at) to there.
    void MoveCaret(int position, bool mark);
    // Selects the word at `position` as the toolkit's double click does.
    void SelectWordAt(int position);

    LongTextView view_{*this};
    TripleClick tripleClick_;
};

}  // namespace gui
