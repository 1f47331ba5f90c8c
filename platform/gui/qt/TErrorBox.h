#pragma once

#include <QMessageBox>

#include <string>

namespace gui {

// The standard error box: the stop icon, one OK button, a caption and a text
// shown as plain text, never as markup. exec() shows it modal to the whole
// application and returns when it is dismissed.
class TErrorBox : public QMessageBox {
    Q_OBJECT

public:
    // The most characters of a text the box shows. A longer text is shown
    // as its start, "…" and its end, as the toolkit needs seconds to lay out
    // a text of a million characters; only the display is shortened.
    static constexpr qsizetype kDisplayLimit = 4000;

    // A box with `caption` over `text` (UTF-8).
    TErrorBox(const QString& caption, const std::string& text);
};

}  // namespace gui
