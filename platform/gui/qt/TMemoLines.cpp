#include "platform/gui/qt/TMemoLines.h"

#include "platform/rtl/MemoCapacity.h"

#include <QAbstractTextDocumentLayout>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The appends that follow each other without the event loop running in
// between form one batch: they go through one text cursor inside one edit
// block, opened by the first of them and closed by a call queued at that
// moment, so the toolkit lays the text out and scrolls the caret into view
// once per batch, not once per line. Nothing is painted before the batch
// ends either way, as no event is processed. A batch turns the document's
// undo off while it lasts, which clears the undo history.
//
// The encoding: the toolkit's text document spends most of an append on
// starting a paragraph, so the line breaks of appends are line separators
// (U+2028), which break the line on screen and read as line breaks in the
// memo's plain text and on the clipboard, and only every kLinesPerBlock-th
// break starts a new paragraph. A line therefore ends at a line separator
// or at the end of its paragraph, whichever comes first, and a paragraph
// holds one line more than it has line separators. Each paragraph's line
// count is set as it fills, so the scroll bar spans every line before the
// toolkit has laid the lines out.

namespace gui {

namespace {
// The most lines that appends put into one paragraph of the document.
constexpr int kLinesPerBlock = 64;
constexpr qsizetype kLineBreak = 1;
constexpr QChar kLineSeparator = QChar::LineSeparator;
}  // namespace

TMemoLines::TMemoLines(QPlainTextEdit& memo) noexcept : memo_(memo) {}

void TMemoLines::Add(const std::string& line)
{
    const QString text = QString::fromStdString(line);
    // The document counts one paragraph separator more than its text holds.
    const qsizetype length = memo_.document()->characterCount() - 1;
    rtl::CheckMemoRoom(static_cast<std::size_t>(length), static_cast<std::size_t>(text.size() + kLineBreak),
                       static_cast<std::size_t>(capacity_));
    OpenBatch();
    const bool breakFirst = !endsWithBreak_;
    if (breakFirst) endsWithBreak_ = text.isEmpty();
    if (++linesInBlock_ <= kLinesPerBlock) {
        cursor_.insertText(breakFirst ? kLineSeparator + text : text + kLineSeparator, charFormat_);
        return;
    }
    // The paragraph is full: this break ends it and starts the next.
    if (!breakFirst) cursor_.insertText(text, charFormat_);
    cursor_.block().setLineCount(linesInBlock_ - 1);
    cursor_.insertBlock(blockFormat_, charFormat_);
    if (breakFirst) cursor_.insertText(text, charFormat_);
    linesInBlock_ = 1;
}

void TMemoLines::SetCapacity(qsizetype capacity) noexcept
{
    capacity_ = capacity;
}

QTextCursor TMemoLines::LineAt(int position) const
{
    const QTextBlock block = memo_.document()->findBlock(position);
    const QString text = block.text();
    const qsizetype offset = position - block.position();
    const qsizetype start = offset == 0 ? 0 : text.lastIndexOf(kLineSeparator, offset - 1) + 1;
    qsizetype end = text.indexOf(kLineSeparator, offset);
    if (end < 0) end = text.size();

    QTextCursor line(memo_.document());
    line.setPosition(block.position() + static_cast<int>(start));
    line.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    line.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return line;
}

void TMemoLines::RestoreLineCounts()
{
    // Two behaviours of the toolkit's plain-text layout that its documents
    // do not state: a new width sets the line count of every paragraph to
    // one until the paragraph is laid out again, and the memo takes its
    // scroll bar's range from the layout's documentSizeChanged signal only,
    // whose height is the sum of the paragraphs' line counts. The layout
    // does not announce counts set from outside, so this does.
    QTextDocument* document = memo_.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() == 0) block.setLineCount(LinesOf(block));
    }
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

int TMemoLines::LinesOf(const QTextBlock& paragraph)
{
    return static_cast<int>(paragraph.text().count(kLineSeparator)) + 1;
}

void TMemoLines::OpenBatch()
{
    if (batchOpen_) return;
    QTextDocument* document = memo_.document();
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
