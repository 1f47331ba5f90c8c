/*
 * Appends lines to a memo's document in batches. The first Add opens an edit block with undo off
 * and queues CloseBatch for the event loop, so calls made before it runs share that block. Line
 * separators join the lines of a paragraph, and a new paragraph starts once one holds
 * kLinesPerBlock lines. The line count and trailing break are read from the document when a batch
 * opens, then kept up by Add.
 */
#include "platform/gui/TMemoLines.h"

#include "platform/rtl/Exception.h"

#include <QMetaObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace gui {

namespace {
constexpr char kCapacityMessage[] = "Text exceeds memo capacity";
constexpr qsizetype kLineBreak = 1;
constexpr QChar kLineSeparator = QChar::LineSeparator;
}  // namespace

TMemoLines::TMemoLines(QPlainTextEdit& memo) noexcept : memo_(memo) {}

void TMemoLines::Add(const std::string& line)
{
    const QString text = QString::fromStdString(line);
    // The document counts one paragraph separator more than its text holds.
    const qsizetype length = memo_.document()->characterCount() - 1;
    // Thrown before anything changes. With a capacity of 10 and 6 characters held, 3 more and
    // their break fit; 4 do not.
    if (text.size() + kLineBreak > capacity_ - length) throw rtl::EInvalidOperation(kCapacityMessage);
    OpenBatch();
    // After an unterminated "a", adding "b" inserts the separator first; in an empty memo it
    // follows "b".
    const bool breakFirst = !endsWithBreak_;
    if (breakFirst) endsWithBreak_ = text.isEmpty();
    if (++linesInBlock_ <= kLinesPerBlock) {
        cursor_.insertText(breakFirst ? kLineSeparator + text : text + kLineSeparator, charFormat_);
        return;
    }
    // The paragraph is full: this break ends it and starts the next.
    if (!breakFirst) cursor_.insertText(text, charFormat_);
    // The count already includes the new line, so the finished paragraph holds one fewer.
    cursor_.block().setLineCount(linesInBlock_ - 1);
    cursor_.insertBlock(blockFormat_, charFormat_);
    if (breakFirst) cursor_.insertText(text, charFormat_);
    linesInBlock_ = 1;
}

qsizetype TMemoLines::Capacity() const noexcept
{
    return capacity_;
}

void TMemoLines::SetCapacity(qsizetype capacity) noexcept
{
    capacity_ = capacity;
}

int TMemoLines::LinesOf(const QTextBlock& paragraph)
{
    return static_cast<int>(paragraph.text().count(kLineSeparator)) + 1;
}

void TMemoLines::OpenBatch()
{
    if (batchOpen_) return;
    QTextDocument* document = memo_.document();
    // Turning undo off also discards the existing undo history.
    document->setUndoRedoEnabled(false);
    cursor_ = QTextCursor(document);
    cursor_.movePosition(QTextCursor::End);
    const QString lastBlock = cursor_.block().text();
    endsWithBreak_ = lastBlock.isEmpty() || lastBlock.back() == kLineSeparator;
    linesInBlock_ = LinesOf(cursor_.block());
    blockFormat_ = cursor_.blockFormat();
    charFormat_ = cursor_.charFormat();
    cursor_.beginEditBlock();
    batchOpen_ = true;
    QMetaObject::invokeMethod(&memo_, [this] { CloseBatch(); }, Qt::QueuedConnection);
}

void TMemoLines::CloseBatch()
{
    cursor_.block().setLineCount(linesInBlock_);
    cursor_.endEditBlock();
    memo_.document()->setUndoRedoEnabled(true);
    memo_.setTextCursor(cursor_);
    batchOpen_ = false;
}

}  // namespace gui
