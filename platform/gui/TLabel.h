#pragma once

#include <QLabel>

namespace gui {

// A static text. It sizes itself to its caption whenever the caption is set,
// so a font wider than the one a description was laid out for never clips it.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE SetCaption)

public:
    explicit TLabel(QWidget* parent);

    // Shows `caption` as plain text and resizes the label to fit it.
    void SetCaption(const QString& caption);
};

}  // namespace gui
