#pragma once

#include <functional>

namespace gui {

// The root of the layer's objects: the object that raised an event. Every
// control is one.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event without data, such as a click: the handler receives the control
// that raised it. An empty TNotifyEvent means that no handler is bound.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace gui
