/*
 * A Qt plain-text box, wrapped at its width, that narrows the toolkit's triple-click selection to
 * one line. A double click stores its time and place, and a left press soon after and close by
 * selects the line under it. While the button stays down, moves extend that selection line by
 * line; the release forgets the line and hands later drags back to the toolkit. Lines are appended
 * through the object that Lines() returns.
 */
#include "platform/gui/TMemo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace gui {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

TMemoLines& TMemo::Lines() noexcept
{
    return lines_;
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    sinceDoubleClick_.start();
    doubleClickPoint_ = event->position().toPoint();
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    // The toolkit's own triple click selects a whole paragraph, which holds
    // many appended lines, and scrolls to its end; the line is found first
    // and the view stays where it was.
    const QPoint point = event->position().toPoint();
    const bool tripleClick = event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                             sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                             (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    // A double click arms at most one triple click: the next press disarms it either way.
    sinceDoubleClick_.invalidate();
    if (!tripleClick) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    tripleClickLine_ = LineAt(point);
    const int top = verticalScrollBar()->value();
    QPlainTextEdit::mousePressEvent(event);
    setTextCursor(tripleClickLine_);
    verticalScrollBar()->setValue(top);
}

void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (!tripleClickLine_.hasSelection() || !(event->buttons() & Qt::LeftButton)) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    const QTextCursor line = LineAt(event->position().toPoint());
    QTextCursor selection = tripleClickLine_;
    if (line.selectionStart() < tripleClickLine_.selectionStart()) {
        selection.setPosition(tripleClickLine_.selectionEnd());
        selection.setPosition(line.selectionStart(), QTextCursor::KeepAnchor);
    } else {
        selection.setPosition(tripleClickLine_.selectionStart());
        selection.setPosition(line.selectionEnd(), QTextCursor::KeepAnchor);
    }
    setTextCursor(selection);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    tripleClickLine_ = QTextCursor();
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // Wrapping follows the width, so a change of height alone needs nothing restored.
    if (event->size().width() != event->oldSize().width()) lines_.RestoreLineCounts();
}

QTextCursor TMemo::LineAt(QPoint point) const
{
    return lines_.LineAt(cursorForPosition(point).position());
}

}  // namespace gui
