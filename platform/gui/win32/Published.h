#pragma once

// A form class declares its published fields and handlers in the notation
// of Qt's meta-object compiler, so that one declaration serves both window
// layers. Here cmake/PublishedForms.cmake reads that notation from the
// form's header and writes the form's Published(), which Q_OBJECT
// declares; the other macros only mark what it reads.

#include "platform/gui/win32/FormDescription.h"

#define Q_OBJECT                                                   \
public:                                                            \
    [[nodiscard]] const gui::TPublished& Published() const override; \
                                                                   \
private:
#define Q_PROPERTY(declaration)
#define Q_MOC_INCLUDE(header)
#define Q_INVOKABLE

namespace gui {

// The field `member` of a Form, holding a Control, published as `name`.
template <class Form, class Control>
TPublishedField PublishedField(Control* Form::*member, const char* name, const char* className)
{
    return {name, className, [member](TForm& form, TControl& control) {
                auto* typed = dynamic_cast<Control*>(&control);
                if (typed == nullptr) return false;
                static_cast<Form&>(form).*member = typed;
                return true;
            }};
}

// The handler `method` of a Form, published as `name`.
template <class Form>
TPublishedHandler PublishedHandler(void (Form::*method)(TObject*), const char* name)
{
    return {name, [method](TForm& form, TObject* Sender) { (static_cast<Form&>(form).*method)(Sender); }};
}

}  // namespace gui
