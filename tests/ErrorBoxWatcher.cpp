/*
 * Polls for the active modal widget on a timer, because a modal box holds up its caller while its
 * own event loop still runs timers; a new box is recorded and then closed.
 */
#include "ErrorBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {
constexpr int kPollMilliseconds = 5;
}

ErrorBoxWatcher::ErrorBoxWatcher(std::function<void()> whileUp) : whileUp_(std::move(whileUp))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(kPollMilliseconds);
}

void ErrorBoxWatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box == current_ || !box->isVisible()) return;
    // Set before whileUp_ runs, because a callback that processes events can let the timer fire
    // again.
    current_ = box;
    boxes_.push_back({box->windowTitle(), box->text(), box->textFormat(), box->icon(), box->standardButtons()});
    if (whileUp_) whileUp_();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}
