#include "platform/gui/TMemo.h"

namespace gui {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

TMemoLines& TMemo::Lines() noexcept
{
    return lines_;
}

}  // namespace gui
