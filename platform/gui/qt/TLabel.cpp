/*
 * Shows a caption literally, even when it looks like markup, and fits the label's size to each new
 * caption.
 */
#include "platform/gui/qt/TLabel.h"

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

QString TLabel::BuddyName() const
{
    return buddyName_;
}

void TLabel::SetBuddyName(const QString& name)
{
    buddyName_ = name;
}

}  // namespace gui
