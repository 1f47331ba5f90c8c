#pragma once

#include "platform/gui/qt/TMemoLines.h"
#include "platform/gui/qt/TripleClick.h"

#include <QPlainTextEdit>
#include <QPoint>
#include <QTextCursor>

class QMouseEvent;
class QResizeEvent;

namespace gui {

// A multi-line text box that the user may edit and the program appends to
// through Lines(). Long lines wrap at the box's width, Enter starts a new
// line and Tab moves the focus on instead of inserting a tab. A triple click
// selects the line under the mouse, and dragging on from it extends the
// selection line by line, lines as the line list finds them. The scroll bar
// spans every line, also after a change of width. The memo only maps its
// events onto the line list, which knows how the text encodes lines.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    // The memo's line list; it lives as long as the memo.
    [[nodiscard]] TMemoLines& Lines() noexcept;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A selection of the line at `point` of the viewport with its line break.
    [[nodiscard]] QTextCursor LineAt(QPoint point) const;

    TMemoLines lines_{*this};
    TripleClick tripleClick_;
    QTextCursor tripleClickLine_;  // while the button of a triple click is held
};

}  // namespace gui
