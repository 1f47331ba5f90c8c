#pragma once

#include <QWidget>

namespace gui {

// A form: a top-level window whose controls come from a description, a Qt
// Designer form compiled in as the resource named after the form's class in
// upper case (":/TFORM1" for TForm1).
//
// A descendant declares its controls as published fields, one Q_PROPERTY of
// a pointer to the control's class per control, named like the control, and
// its event handlers as invokable methods taking the Sender (TObject*). Its
// constructor calls ReadDescription, which creates the controls, sets their
// properties, binds every field, every handler and every label's buddy the
// description names, and leaves the form hidden.
//
// The form's own properties, as a description gives them: Caption, Left and
// Top of the window, Width and Height of the whole window including frame
// and caption, and FontHeight. Controls keep their place and size when the
// window is resized; a window smaller than its controls scrolls them.
//
// The form opens where Left, Top, Width and Height put it when that whole
// frame lies within the available area of the screen that holds the most of
// it (the primary screen when none holds any of it). Otherwise it is moved
// the least that brings it into that area and, only where it is larger than
// the area, made as wide or as high as the area; its scroll bars then reach
// the controls.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)

public:
    // The frame that a window manager is taken to draw around the client
    // area: kFrameWidth at the left, right and bottom, kCaptionHeight above.
    static constexpr int kFrameWidth = 4;
    static constexpr int kCaptionHeight = 23;

    // A bare form: a hidden window without controls.
    TForm();
    ~TForm() override;

    [[nodiscard]] int Left() const;
    void SetLeft(int left);
    [[nodiscard]] int Top() const;
    void SetTop(int top);
    // The outer size: the client area plus the frame above.
    [[nodiscard]] int Width() const;
    void SetWidth(int width);
    [[nodiscard]] int Height() const;
    void SetHeight(int height);
    // The character height of the form's font in pixels, as a negative
    // number as descriptions write it (-11 for 11 pixels), the font narrowed
    // so that captions fit the sizes of a description laid out for a
    // narrower design font. All controls use the form's font.
    [[nodiscard]] int FontHeight() const;
    void SetFontHeight(int height);

    // Showing the form first brings it onto the screen as described above.
    void setVisible(bool visible) override;

protected:
    // Reads the description of this form's class (the dynamic class, so a
    // descendant's constructor calls it, once, when its fields exist).
    // Raises rtl::EResNotFound "Resource <class> not found" when there is no
    // description, and rtl::Exception naming the fault when the description
    // names a class, property, control or handler that does not exist, or
    // a field has no control of its name and class, or a label's Buddy
    // names no control.
    void ReadDescription();

private:
    // The area the controls lie on, inside a scroll area that fills the form.
    QWidget* client_;
};

}  // namespace gui
