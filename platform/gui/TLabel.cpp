/*
 * Shows captions as literal text, markup included, and resizes to fit.
 */
#include "platform/gui/TLabel.h"

namespace gui {

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    adjustSize();
}

}  // namespace gui
