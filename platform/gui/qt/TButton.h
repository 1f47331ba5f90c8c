#pragma once

#include "platform/gui/qt/TNotifyEvent.h"

#include <QPushButton>

namespace gui {

// A push button. A press by mouse, Space or Enter (the latter two only while
// it has the focus; Esc never) calls OnClick once with the button as Sender.
// Whatever leaves the handler goes to the application's exception handling
// (HandleEventException, also without an application object), never into
// the toolkit's event loop.
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    // The name of the form's handler that a description binds to OnClick;
    // the form resolves it when it reads the description.
    Q_PROPERTY(QString OnClick READ OnClickName WRITE SetOnClickName)

public:
    explicit TButton(QWidget* parent);

    TNotifyEvent OnClick;

    [[nodiscard]] QString OnClickName() const;
    void SetOnClickName(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Click();

    QString onClickName_;
};

}  // namespace gui
