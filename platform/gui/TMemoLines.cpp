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
    if (cursor_.atBlockStart()) {
        // The text is empty or ends with a line break.
        cursor_.insertText(text);
        cursor_.insertBlock();
    } else {
        cursor_.insertBlock();
        cursor_.insertText(text);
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
