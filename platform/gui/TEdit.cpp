#include "platform/gui/TEdit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>

namespace gui {

namespace {
// The gap between the box's contents and its text, as the toolkit keeps it.
constexpr int kHorizontalMargin = 2;
constexpr int kCaretWidth = 1;
}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // The toolkit limits a line edit to 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const
{
    return text().toStdString();
}

void TEdit::paintEvent(QPaintEvent* event)
{
    if (text().size() > kLongText) PaintLongText();
    else QLineEdit::paintEvent(event);
}

void TEdit::PaintLongText()
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins())
                           .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    painter.setClipRect(area);

    // Enough characters to fill the area twice over, ending at the caret
    // (which the box keeps in view) unless the start of the text fills it.
    const QString content = text();
    const QFontMetrics metrics = fontMetrics();
    const qsizetype fitting = 2 * (area.width() / std::max(1, metrics.averageCharWidth()) + 1);
    const qsizetype caret = cursorPosition();
    const qsizetype first = std::max<qsizetype>(0, caret - fitting);
    const qsizetype last = std::min(content.size(), std::max(caret, fitting));
    const QString shown = content.mid(first, last - first);
    const int caretX = metrics.horizontalAdvance(shown.left(caret - first));
    const int x0 = first == 0 ? area.left() : area.right() + 1 - caretX;
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();

    // The text in up to three runs: before, inside and after the selection.
    const qsizetype selectionFrom = hasSelectedText() ? selectionStart() : caret;
    const qsizetype selectionTo = hasSelectedText() ? selectionEnd() : caret;
    const qsizetype cuts[] = {0, std::clamp(selectionFrom - first, qsizetype{0}, shown.size()),
                              std::clamp(selectionTo - first, qsizetype{0}, shown.size()), shown.size()};
    int x = x0;
    for (int run = 0; run < 3; ++run) {
        const QString piece = shown.mid(cuts[run], cuts[run + 1] - cuts[run]);
        const int width = metrics.horizontalAdvance(piece);
        const bool selected = run == 1;
        if (selected) painter.fillRect(x, area.top(), width, area.height(), palette().highlight());
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(x, baseline, piece);
        x += width;
    }
    if (hasFocus()) painter.fillRect(x0 + caretX, area.top(), kCaretWidth, area.height(), palette().text());
}

}  // namespace gui
