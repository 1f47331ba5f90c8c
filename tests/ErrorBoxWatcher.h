#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

// Watches, while it lives, for the modal message boxes that the steps of a
// test open. Each box, once it is up, is recorded, `whileUp` runs (with the
// box still up), and then the box's OK button is clicked.
class ErrorBoxWatcher {
public:
    struct Box {
        QString caption;
        QString text;
        Qt::TextFormat format;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    explicit ErrorBoxWatcher(std::function<void()> whileUp = {});

    // Every box seen so far, in order.
    [[nodiscard]] const std::vector<Box>& Boxes() const noexcept { return boxes_; }

private:
    void Poll();

    std::function<void()> whileUp_;
    QTimer timer_;
    std::vector<Box> boxes_;
    QPointer<QMessageBox> current_;  // the box being handled, until it is gone
};
