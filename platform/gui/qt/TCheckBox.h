#pragma once

#include <QCheckBox>

namespace gui {

// A check box with two states, unticked at first, its caption right of the
// box; a click anywhere in the control's area toggles it, also right of or
// below the caption.
class TCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TCheckBox(QWidget* parent);

    // True exactly when the box is ticked.
    [[nodiscard]] bool Checked() const;

protected:
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
};

}  // namespace gui
