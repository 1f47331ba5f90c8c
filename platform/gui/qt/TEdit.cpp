#include "platform/gui/qt/TEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace gui {

namespace {
// Characters on either side of a double-clicked position that are searched
// for the word's ends first; the range doubles while a word reaches past it.
constexpr int kWordReach = 256;
}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // The toolkit limits a line edit to 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    // The toolkit repaints only what its own, here unused, scrolling says
    // has changed; a long text repaints whole when its view may scroll.
    const auto repaintLong = [this] {
        if (IsLong()) update();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, repaintLong);
    connect(this, &QLineEdit::selectionChanged, this, repaintLong);
    connect(this, &QLineEdit::textChanged, this, repaintLong);
}

std::string TEdit::Text() const
{
    return text().toStdString();
}

bool TEdit::IsLong() const
{
    // The toolkit's line edit measures its whole text on every repaint,
    // seconds for a pasted text of megabytes.
    return text().size() > kLongText;
}

QStyleOptionFrame TEdit::Panel() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return panel;
}

int TEdit::PositionAt(int x)
{
    return view_.PositionAt(x, Panel());
}

void TEdit::paintEvent(QPaintEvent* event)
{
    if (!IsLong()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    view_.Paint(painter, Panel());
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    if (!IsLong() || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    // As in the toolkit's line edit, every click soon after a double click
    // selects the whole text, a fourth click as the third.
    if (tripleClick_.Completes(*event)) selectAll();
    else MoveCaret(PositionAt(event->position().toPoint().x()), event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!IsLong()) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() & Qt::LeftButton) MoveCaret(PositionAt(event->position().toPoint().x()), true);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!IsLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    SelectWordAt(PositionAt(event->position().toPoint().x()));
    tripleClick_.DoubleClicked(*event);
}

void TEdit::MoveCaret(int position, bool mark)
{
    if (!mark) {
        setCursorPosition(position);
        return;
    }
    const int caret = cursorPosition();
    const int anchor = !hasSelectedText() ? caret : caret == selectionStart() ? selectionEnd() : selectionStart();
    setSelection(anchor, position - anchor);
}

void TEdit::SelectWordAt(int position)
{
    const QString content = text();
    const int length = static_cast<int>(content.size());
    const int next = std::min(position + 1, length);
    for (int reach = kWordReach;; reach *= 2) {
        const int from = std::max(0, position - reach);
        const int to = std::min(length, next + reach);
        // Only the characters' classes are read, so nothing is shaped.
        const QTextLayout words(content.mid(from, to - from));
        const int start = from + words.previousCursorPosition(next - from, QTextLayout::SkipWords);
        int end = from + words.nextCursorPosition(start - from, QTextLayout::SkipWords);
        if ((start == from && from > 0) || (end == to && to < length)) continue;
        while (end > position && content.at(end - 1).isSpace()) --end;
        setSelection(start, end - start);
        return;
    }
}

}  // namespace gui
