#include "platform/gui/qt/TCheckBox.h"

namespace gui {

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {}

bool TCheckBox::Checked() const
{
    return isChecked();
}

bool TCheckBox::hitButton(const QPoint& pos) const
{
    // The toolkit's check box reacts only on its box and its caption.
    return rect().contains(pos);
}

}  // namespace gui
