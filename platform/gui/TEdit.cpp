#include "platform/gui/TEdit.h"

#include <limits>

namespace gui {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // The toolkit limits a line edit to 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const
{
    return text().toStdString();
}

}  // namespace gui
