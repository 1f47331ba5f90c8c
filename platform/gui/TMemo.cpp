#include "platform/gui/TMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextLayout>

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
    if (event->size().width() != event->oldSize().width()) CountLinesOfParagraphs();
}

void TMemo::CountLinesOfParagraphs()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() == 0) block.setLineCount(TMemoLines::LinesOf(block));
    }
    // The scroll bar follows the document's size, which counts these lines.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

QTextCursor TMemo::LineAt(QPoint point) const
{
    const int position = cursorForPosition(point).position();
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    const qsizetype offset = position - block.position();
    const qsizetype start = offset == 0 ? 0 : text.lastIndexOf(QChar::LineSeparator, offset - 1) + 1;
    qsizetype end = text.indexOf(QChar::LineSeparator, offset);
    if (end < 0) end = text.size();

    QTextCursor line(document());
    line.setPosition(block.position() + static_cast<int>(start));
    line.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    line.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return line;
}

}  // namespace gui
