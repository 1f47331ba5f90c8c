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
    // Texts longer than this are painted by the box itself, only the stretch
    // that fits around the caret: the toolkit's line edit measures its whole
    // text on every repaint, seconds for a pasted text of megabytes.
    static constexpr qsizetype kLongText = 65536;

    explicit TEdit(QWidget* parent);

    // The whole current text as UTF-8, read at the moment of the call.
    [[nodiscard]] std::string Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintLongText();
};

}  // namespace gui
