#include "platform/gui/TMemoLines.h"

#include "platform/rtl/Exception.h"

#include <QMetaObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>

namespace gui {

namespace {
constexpr char kCapacityMessage[] = "Text exceeds memo capacity";
constexpr qsizetype kLineBreak = 1;
}  // namespace

TMemoLines::TMemoLines(QPlainTextEdit& memo) noexcept : memo_(memo) {}

void TMemoLines::Add(const std::string& line)
{
    const QString text = QString::fromStdString(line);
    // The document counts one paragraph separator more than its text holds.
    const qsizetype length = memo_.document()->characterCount() - 1;
    if (text.size() + kLineBreak > capacity_ - length) throw rtl::EInvalidOperation(kCapacityMessage);
    OpenBatch();
    if (endsWithBreak_) {
        cursor_.insertText(text, charFormat_);
        cursor_.insertBlock(blockFormat_, charFormat_);
    } else {
        cursor_.insertBlock(blockFormat_, charFormat_);
        cursor_.insertText(text, charFormat_);
        endsWithBreak_ = text.isEmpty();
    }
}

qsizetype TMemoLines::Capacity() const noexcept
{
    return capacity_;
}

void TMemoLines::SetCapacity(qsizetype capacity) noexcept
{
    capacity_ = capacity;
}

void TMemoLines::OpenBatch()
{
    if (batchOpen_) return;
    QTextDocument* document = memo_.document();
    document->setUndoRedoEnabled(false);
    cursor_ = QTextCursor(document);
    cursor_.movePosition(QTextCursor::End);
    endsWithBreak_ = cursor_.atBlockStart();
    blockFormat_ = cursor_.blockFormat();
    charFormat_ = cursor_.charFormat();
    cursor_.beginEditBlock();
    batchOpen_ = true;
    QMetaObject::invokeMethod(&memo_, [this] { CloseBatch(); }, Qt::QueuedConnection);
}

void TMemoLines::CloseBatch()
{
    cursor_.endEditBlock();
    memo_.document()->setUndoRedoEnabled(true);
    memo_.setTextCursor(cursor_);
    batchOpen_ = false;
}

}  // namespace gui
