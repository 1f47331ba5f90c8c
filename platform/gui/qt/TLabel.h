#pragma once

#include <QLabel>

namespace gui {

// A static text. It sizes itself to its caption whenever the caption is set,
// so a font wider than the one a description was laid out for never clips it.
// A label may name the control it labels (its buddy): screen readers then
// name that control after the caption and relate the two, label for and
// labelled by.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE SetCaption)
    // The name of the control that a description makes this label's buddy;
    // the form resolves it when it reads the description.
    Q_PROPERTY(QString Buddy READ BuddyName WRITE SetBuddyName)

public:
    explicit TLabel(QWidget* parent);

    // Shows `caption` as plain text and resizes the label to fit it.
    void SetCaption(const QString& caption);

    [[nodiscard]] QString BuddyName() const;
    void SetBuddyName(const QString& name);

private:
    QString buddyName_;
};

}  // namespace gui
