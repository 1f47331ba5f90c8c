#pragma once

// Forms whose descriptions (tests/forms/, one per class) get a name wrong,
// and one that reads well but talks while it is read.

#include "platform/gui/TForm.h"
#include "platform/gui/TNotifyEvent.h"

#include <QEvent>
#include <QtGlobal>

Q_MOC_INCLUDE("platform/gui/TButton.h")

namespace gui {
class TButton;
}

// One field, Button1, and one handler, Button1Click.
class TFaultFormBase : public gui::TForm {
    Q_OBJECT
    Q_PROPERTY(gui::TButton* Button1 MEMBER Button1)

public:
    gui::TButton* Button1 = nullptr;

    Q_INVOKABLE void Button1Click(gui::TObject*) {}
};

class TUnknownClassForm : public TFaultFormBase {
    Q_OBJECT
public:
    TUnknownClassForm() { ReadDescription(); }
};

class TUnknownPropertyForm : public TFaultFormBase {
    Q_OBJECT
public:
    TUnknownPropertyForm() { ReadDescription(); }
};

class TMissingFieldForm : public TFaultFormBase {
    Q_OBJECT
public:
    TMissingFieldForm() { ReadDescription(); }
};

class TWrongFieldClassForm : public TFaultFormBase {
    Q_OBJECT
public:
    TWrongFieldClassForm() { ReadDescription(); }
};

class TMissingHandlerForm : public TFaultFormBase {
    Q_OBJECT
public:
    TMissingHandlerForm() { ReadDescription(); }
};

class TUnknownTabStopForm : public TFaultFormBase {
    Q_OBJECT
public:
    TUnknownTabStopForm() { ReadDescription(); }
};

class TUnknownBuddyForm : public TFaultFormBase {
    Q_OBJECT
public:
    TUnknownBuddyForm() { ReadDescription(); }
};

class TWrongRootClassForm : public TFaultFormBase {
    Q_OBJECT
public:
    TWrongRootClassForm() { ReadDescription(); }
};

// A form whose description is sound and sets its caption, on which the
// form writes a debug and an info message while the description is read.
class TChattyForm : public TFaultFormBase {
    Q_OBJECT
public:
    TChattyForm() { ReadDescription(); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange) {
            qDebug("debug: %s", qPrintable(windowTitle()));
            qInfo("info: %s", qPrintable(windowTitle()));
        }
        TFaultFormBase::changeEvent(event);
    }
};
