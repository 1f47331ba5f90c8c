#include "platform/gui/qt/LongTextView.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <memory>

// The view keeps a window on the text: a first character and the pixel
// offset at which it stands from the text area's left edge, moved only as
// far as keeps the caret in view, as the toolkit scrolls. Painting and every
// hit test lay out the same span of text around that window, wide enough to
// fill the area from the first character on either side, so a click lands
// on the character painted under the mouse; nothing beyond the span is ever
// laid out.

namespace gui {

namespace {
// The gap between the box's contents and its text, as the toolkit keeps it.
constexpr int kHorizontalMargin = 2;
}  // namespace

// A span of the text laid out as one line in the box's font, cut so that no
// surrogate pair is split. Positions are those of the whole text.
class LongTextView::Span {
public:
    Span(const QString& text, int from, int to, const QFont& font)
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

    // The x of position `position` (clamped to the span) from the span's
    // start, where X(Start()) is 0.
    [[nodiscard]] qreal X(int position) const { return line_.cursorToX(std::clamp(position, start_, end_) - start_); }

    // The position at `x` from the span's start: the nearest character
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

LongTextView::LongTextView(const QLineEdit& box) noexcept : box_(box) {}

int LongTextView::PositionAt(int x, const QStyleOptionFrame& panel)
{
    const QRect area = TextArea(panel);
    FollowCaret(area);
    const Span visible = Visible(area);
    return visible.At(x - area.left() - offset_ + visible.X(first_));
}

void LongTextView::Paint(QPainter& painter, const QStyleOptionFrame& panel)
{
    const QRect area = TextArea(panel);
    FollowCaret(area);
    box_.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &box_);
    const QRect contents = area.adjusted(-kHorizontalMargin, 0, kHorizontalMargin, 0);
    painter.setClipRect(contents);

    const Span visible = Visible(area);
    const QFontMetrics metrics = box_.fontMetrics();
    const int textHeight = std::max(metrics.boundingRect(visible.Layout().text()).height(), metrics.height());
    const int top = contents.top() + (contents.height() - textHeight + 1) / 2;
    const QPointF origin(area.left() + offset_ - visible.X(first_),
                         top - (visible.Ascent() - metrics.ascent()));

    QList<QTextLayout::FormatRange> selections;
    if (box_.hasSelectedText()) {
        const int from = std::clamp(box_.selectionStart(), visible.Start(), visible.End());
        const int to = std::clamp(box_.selectionEnd(), visible.Start(), visible.End());
        QTextLayout::FormatRange selected;
        selected.start = from - visible.Start();
        selected.length = to - from;
        selected.format.setBackground(box_.palette().brush(QPalette::Highlight));
        selected.format.setForeground(box_.palette().brush(QPalette::HighlightedText));
        if (selected.length > 0) selections.push_back(selected);
    }
    painter.setPen(box_.palette().color(QPalette::Text));
    visible.Layout().draw(&painter, origin, selections, contents);
    const int caret = box_.cursorPosition();
    if (box_.hasFocus() && caret >= visible.Start() && caret <= visible.End())
        visible.Layout().drawCursor(&painter, origin, caret - visible.Start(),
                                    box_.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &box_));
}

QRect LongTextView::TextArea(const QStyleOptionFrame& panel) const
{
    return box_.style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, &box_)
        .marginsRemoved(box_.textMargins())
        .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

int LongTextView::Reach(const QRect& area)
{
    // A character is a pixel wide at least; one more for the first, which
    // may stand partly left of the area, and one for the caret.
    return area.width() + 2;
}

int LongTextView::LastColumn(const QRect& area) const
{
    return area.width() - box_.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &box_);
}

LongTextView::Span LongTextView::Visible(const QRect& area) const
{
    return Span(box_.text(), first_ - Reach(area), first_ + Reach(area), box_.font());
}

void LongTextView::FollowCaret(const QRect& area)
{
    const int length = static_cast<int>(box_.text().size());
    const int caret = box_.cursorPosition();
    const int last = LastColumn(area);
    if (caret < first_ || first_ > length) {
        first_ = caret;
        offset_ = 0;
    }
    const Span visible = Visible(area);
    const auto x = [&](int position) { return offset_ + visible.X(position) - visible.X(first_); };
    // The text's end, drawn back into view, keeps a column free after it
    // as in the toolkit's line edit.
    const int endColumn = last - 1;
    if (caret > visible.End() || x(caret) > last) AlignRight(area, caret, last);
    else if (x(caret) < 0) offset_ = visible.X(first_) - visible.X(caret);
    else if (visible.End() == length && x(length) < endColumn && (first_ > 0 || offset_ < 0))
        AlignRight(area, length, endColumn);
}

void LongTextView::AlignRight(const QRect& area, int end, int column)
{
    const Span before(box_.text(), end - Reach(area), end, box_.font());
    const qreal left = before.X(end) - column;
    if (left <= 0 && before.Start() == 0) {
        first_ = 0;
        offset_ = 0;
        return;
    }
    first_ = left <= 0 ? before.Start() : before.At(left, QTextLine::CursorOnCharacter);
    // Measured again on the span that painting lays out.
    const Span visible = Visible(area);
    offset_ = column - (visible.X(end) - visible.X(first_));
}

}  // namespace gui
