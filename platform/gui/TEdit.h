#pragma once

#include <QLineEdit>

#include <string>

namespace gui {

// A one-line edit box for any text: no length limit and no input filter.
// Entering it with Tab selects its whole text.
class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    explicit TEdit(QWidget* parent);

    // The whole current text as UTF-8, read at the moment of the call.
    [[nodiscard]] std::string Text() const;
};

}  // namespace gui
