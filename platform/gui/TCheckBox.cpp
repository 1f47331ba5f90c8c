/*
 * A Qt check box whose state is read through Checked().
 */
#include "platform/gui/TCheckBox.h"

namespace gui {

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {}

bool TCheckBox::Checked() const
{
    return isChecked();
}

}  // namespace gui
