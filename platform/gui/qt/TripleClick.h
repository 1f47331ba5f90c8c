#pragma once

#include <QElapsedTimer>
#include <QPoint>

class QMouseEvent;

namespace gui {

// Tells the press that makes a double click a triple click: a press of the
// left button within the system's double-click interval after the double
// click and less than the drag distance away from it.
class TripleClick {
public:
    // Notes the double click `event` as the start of a triple click.
    void DoubleClicked(const QMouseEvent& event);

    // Whether `press` makes the double click noted last a triple click.
    [[nodiscard]] bool Completes(const QMouseEvent& press) const;

    // Forgets the double click noted last: no press completes it any more.
    void Forget() noexcept;

private:
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};

}  // namespace gui
