#include "platform/gui/qt/TMemo.h"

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
    tripleClick_.DoubleClicked(*event);
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    // The toolkit's own triple click selects a whole paragraph, which holds
    // many appended lines, and scrolls to its end; the line is found first
    // and the view stays where it was. Any press ends the chance of a triple
    // click, so a fourth click is a plain one.
    const bool tripleClick = tripleClick_.Completes(*event);
    tripleClick_.Forget();
    if (!tripleClick) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    tripleClickLine_ = LineAt(event->position().toPoint());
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
    if (event->size().width() != event->oldSize().width()) lines_.RestoreLineCounts();
}

QTextCursor TMemo::LineAt(QPoint point) const
{
    return lines_.LineAt(cursorForPosition(point).position());
}

}  // namespace gui
