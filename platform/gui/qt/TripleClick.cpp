/*
 * Recognises a triple click from the timer and point that a double click sets, until Forget
 * invalidates the timer.
 */
#include "platform/gui/qt/TripleClick.h"

#include <QApplication>
#include <QMouseEvent>

namespace gui {

void TripleClick::DoubleClicked(const QMouseEvent& event)
{
    sinceDoubleClick_.start();
    doubleClickPoint_ = event.position().toPoint();
}

bool TripleClick::Completes(const QMouseEvent& press) const
{
    // The validity test precedes elapsed(), whose result is undefined for an invalid timer.
    return press.button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
           sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
           (press.position().toPoint() - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
}

void TripleClick::Forget() noexcept
{
    sinceDoubleClick_.invalidate();
}

}  // namespace gui
