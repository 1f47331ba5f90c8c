#include "platform/gui/qt/TButton.h"

#include "platform/gui/qt/TApplication.h"

#include <QKeyEvent>

namespace gui {

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &TButton::Click);
}

QString TButton::OnClickName() const
{
    return onClickName_;
}

void TButton::SetOnClickName(const QString& name)
{
    onClickName_ = name;
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog the toolkit's button ignores Enter; this one takes it
    // as a press while it has the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::Click()
{
    if (!OnClick) return;
    try {
        OnClick(this);
    } catch (...) {
        HandleEventException();
    }
}

}  // namespace gui
