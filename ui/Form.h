#pragma once

#include "platform/gui/TForm.h"
#include "platform/gui/TNotifyEvent.h"

namespace gui {
class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
}  // namespace gui

Q_MOC_INCLUDE("platform/gui/TButton.h")
Q_MOC_INCLUDE("platform/gui/TCheckBox.h")
Q_MOC_INCLUDE("platform/gui/TEdit.h")
Q_MOC_INCLUDE("platform/gui/TLabel.h")
Q_MOC_INCLUDE("platform/gui/TMemo.h")

// The main window. Its layout and texts come from its description TFORM1;
// its one behaviour is the start button's handler.
class TForm1 : public gui::TForm {
    Q_OBJECT
    Q_PROPERTY(gui::TButton* Button1 MEMBER Button1)
    Q_PROPERTY(gui::TEdit* Edit1 MEMBER Edit1)
    Q_PROPERTY(gui::TMemo* Memo1 MEMBER Memo1)
    Q_PROPERTY(gui::TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(gui::TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(gui::TCheckBox* CheckBox1 MEMBER CheckBox1)

public:
    gui::TButton* Button1 = nullptr;      // starts a run
    gui::TEdit* Edit1 = nullptr;          // the count of trials, as text
    gui::TMemo* Memo1 = nullptr;          // receives the report lines
    gui::TLabel* Label1 = nullptr;        // labels Edit1
    gui::TLabel* Label2 = nullptr;        // heads Memo1
    gui::TCheckBox* CheckBox1 = nullptr;  // whether each trial is listed

    // Builds the window from TFORM1, hidden; raises what reading it raises.
    TForm1();

    // Button1's OnClick: one coin experiment with Edit1's text as the count,
    // each trial listed when CheckBox1 is ticked, the lines appended to
    // Memo1. Raises what the run raises.
    Q_INVOKABLE void Button1Click(gui::TObject* Sender);
};

// The one main window, null until start-up has created it.
extern TForm1* Form1;
