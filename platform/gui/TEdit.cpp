#include "platform/gui/TEdit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>
#include <memory>

namespace gui {

namespace {
// The gap between the box's contents and its text, as the toolkit keeps it.
constexpr int kHorizontalMargin = 2;
// Characters on either side of a double-clicked position that are searched
// for the word's ends first; the stretch doubles while a word reaches past it.
constexpr int kWordReach = 256;
}  // namespace

// A stretch of the text laid out as one line in the box's font, cut so that
// no surrogate pair is split. Positions are those of the whole text.
class TEdit::Stretch {
public:
    Stretch(const QString& text, int from, int to, const QFont& font)
    {
        const int length = static_cast<int>(text.size());
        start_ = std::clamp(from, 0, length);
        if (start_ > 0 && start_ < length && text.at(start_).isLowSurrogate()) --start_;
        end_ = std::clamp(to, start_, length);
        if (end_ < length && text.at(end_).isLowSurrogate()) ++end_;
        layout_ = std::make_unique<QTextLayout>(text.mid(start_, end_ - start_), font);
        QTextOption option = layout_->textOption();
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        option.setTextDirection(Qt::LeftToRight);
        layout_->setTextOption(option);
        layout_->beginLayout();
        line_ = layout_->createLine();
        layout_->endLayout();
    }

    [[nodiscard]] int Start() const noexcept { return start_; }
    [[nodiscard]] int End() const noexcept { return end_; }

    // The x of position `position` (clamped to the stretch) from the
    // stretch's start, where X(Start()) is 0.
    [[nodiscard]] qreal X(int position) const { return line_.cursorToX(std::clamp(position, start_, end_) - start_); }

    // The position at `x` from the stretch's start: the nearest character
    // boundary, or with CursorOnCharacter the start of the character there.
    [[nodiscard]] int At(qreal x, QTextLine::CursorPosition how = QTextLine::CursorBetweenCharacters) const
    {
        return start_ + line_.xToCursor(x, how);
    }

    [[nodiscard]] QTextLayout& Layout() const noexcept { return *layout_; }
    [[nodiscard]] int Ascent() const { return qRound(line_.ascent()); }

private:
    int start_ = 0;
    int end_ = 0;
    std::unique_ptr<QTextLayout> layout_;
    QTextLine line_;
};

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // The toolkit limits a line edit to 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    // The toolkit repaints only what its own, here unused, scrolling says
    // has changed; a long text repaints whole when the window may move.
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
    return text().size() > kLongText;
}

void TEdit::paintEvent(QPaintEvent* event)
{
    if (IsLong()) PaintLongText();
    else QLineEdit::paintEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    if (!IsLong() || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const bool tripleClick = event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                             sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                             (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    if (tripleClick) selectAll();
    else MoveCaret(PositionAt(point.x()), event->modifiers() & Qt::ShiftModifier);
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
    sinceDoubleClick_.start();
    doubleClickPoint_ = event->position().toPoint();
}

QRect TEdit::TextArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

int TEdit::Reach() const
{
    // A character is a pixel wide at least; one more for the first, which
    // may stand partly left of the area, and one for the caret.
    return TextArea().width() + 2;
}

int TEdit::LastColumn() const
{
    return TextArea().width() - style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

TEdit::Stretch TEdit::Visible() const
{
    return Stretch(text(), first_ - Reach(), first_ + Reach(), font());
}

void TEdit::FollowCaret()
{
    const int length = static_cast<int>(text().size());
    const int caret = cursorPosition();
    const int last = LastColumn();
    if (caret < first_ || first_ > length) {
        first_ = caret;
        offset_ = 0;
    }
    const Stretch visible = Visible();
    const auto x = [&](int position) { return offset_ + visible.X(position) - visible.X(first_); };
    // The text's end, drawn back into view, keeps a column free after it
    // as in the toolkit's line edit.
    const int endColumn = last - 1;
    if (caret > visible.End() || x(caret) > last) AlignRight(caret, last);
    else if (x(caret) < 0) offset_ = visible.X(first_) - visible.X(caret);
    else if (visible.End() == length && x(length) < endColumn && (first_ > 0 || offset_ < 0))
        AlignRight(length, endColumn);
}

void TEdit::AlignRight(int end, int column)
{
    const Stretch before(text(), end - Reach(), end, font());
    const qreal left = before.X(end) - column;
    if (left <= 0 && before.Start() == 0) {
        first_ = 0;
        offset_ = 0;
        return;
    }
    first_ = left <= 0 ? before.Start() : before.At(left, QTextLine::CursorOnCharacter);
    // Measured again on the stretch that painting lays out.
    const Stretch visible = Visible();
    offset_ = column - (visible.X(end) - visible.X(first_));
}

int TEdit::PositionAt(int x)
{
    FollowCaret();
    const Stretch visible = Visible();
    return visible.At(x - TextArea().left() - offset_ + visible.X(first_));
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

void TEdit::PaintLongText()
{
    FollowCaret();
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = TextArea();
    const QRect contents = area.adjusted(-kHorizontalMargin, 0, kHorizontalMargin, 0);
    painter.setClipRect(contents);

    const Stretch visible = Visible();
    const QFontMetrics metrics = fontMetrics();
    const int textHeight = std::max(metrics.boundingRect(visible.Layout().text()).height(), metrics.height());
    const int top = contents.top() + (contents.height() - textHeight + 1) / 2;
    const QPointF origin(area.left() + offset_ - visible.X(first_),
                         top - (visible.Ascent() - metrics.ascent()));

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = std::clamp(selectionStart(), visible.Start(), visible.End());
        const int to = std::clamp(selectionEnd(), visible.Start(), visible.End());
        QTextLayout::FormatRange selected;
        selected.start = from - visible.Start();
        selected.length = to - from;
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        if (selected.length > 0) selections.push_back(selected);
    }
    painter.setPen(palette().color(QPalette::Text));
    visible.Layout().draw(&painter, origin, selections, contents);
    const int caret = cursorPosition();
    if (hasFocus() && caret >= visible.Start() && caret <= visible.End())
        visible.Layout().drawCursor(&painter, origin, caret - visible.Start(),
                                    style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

}  // namespace gui
