#pragma once

#include "platform/gui/TMemoLines.h"

#include <QPlainTextEdit>

namespace gui {

// A multi-line text box that the user may edit and the program appends to
// through Lines(). Long lines wrap at the box's width, Enter starts a new
// line and Tab moves the focus on instead of inserting a tab.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    // The memo's line list; it lives as long as the memo.
    [[nodiscard]] TMemoLines& Lines() noexcept;

private:
    TMemoLines lines_{*this};
};

}  // namespace gui
