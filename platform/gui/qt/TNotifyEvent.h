#pragma once

#include <functional>

class QObject;

namespace gui {

// The object that raised an event; every control is one.
using TObject = QObject;

// An event without data, such as a click: the handler receives the control
// that raised it. An empty TNotifyEvent means that no handler is bound.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace gui
