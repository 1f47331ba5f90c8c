/*
 * Turns the XML text of a form into a checked TFormDescription. Read parses the text into an
 * element tree, lists the controls, settles the tab order, fills in the properties, and then
 * checks published fields, handlers and buddies against what it collected. Its helpers report a
 * problem by throwing a Fault, which ReadFormDescription turns into an rtl::Exception that names
 * the form class. The first problem ends the reading, so a caller gets a complete description or
 * an exception, not a partly filled form.
 */
#include "platform/gui/win32/FormDescription.h"

#include "platform/gui/win32/XmlReader.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace gui {

namespace {

// The control classes that a description may name.
constexpr std::string_view kControlClasses[] = {"TButton", "TCheckBox", "TEdit", "TLabel", "TMemo"};
constexpr std::string_view kLabelClass = "TLabel";
constexpr std::string_view kButtonClass = "TButton";
// A memo shows its vertical scroll bar for this policy and wraps its lines
// for the horizontal one.
constexpr std::string_view kScrollBarAlwaysOn = "Qt::ScrollBarAlwaysOn";
constexpr std::string_view kScrollBarAlwaysOff = "Qt::ScrollBarAlwaysOff";

// Carries the bare text of a problem up to ReadFormDescription, the one place that adds the form
// class, so the helpers need not know it.
class Fault {
public:
    explicit Fault(std::string what) : what_(std::move(what)) {}
    [[nodiscard]] const std::string& What() const noexcept { return what_; }

private:
    std::string what_;
};

int Number(const TXmlElement& value, const std::string& property)
{
    const std::string& text = value.text;
    int number = 0;
    // from_chars ignores the locale and skips no blanks. The end must also be the end of the text:
    // "12" gives 12, while "12px" stops after two characters and is refused, as is a value too
    // large for an int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw Fault("property " + property + " is not a number");
    return number;
}

// The one value element of `property`, which must be named `kind`.
const TXmlElement& Value(const TXmlElement& property, std::string_view kind, const std::string& name)
{
    // Counting the children refuses an empty property as well as one with two values, whose second
    // would otherwise be dropped silently. The result refers into the element tree, so it is valid
    // only while that tree lives.
    if (property.children.size() != 1 || property.children.front().name != kind)
        throw Fault("property " + name + " is not a " + std::string(kind));
    return property.children.front();
}

TBounds Rect(const TXmlElement& property, const std::string& name)
{
    const TXmlElement& rect = Value(property, "rect", name);
    const auto part = [&](const char* partName) {
        const TXmlElement* element = rect.Child(partName);
        if (element == nullptr) throw Fault("property " + name + " has no " + partName);
        return Number(*element, name);
    };
    // Braces evaluate their parts from left to right, so when several parts are missing the fault
    // names the first of them in this order.
    return {part("x"), part("y"), part("width"), part("height")};
}

// Stores one property in the form, or throws when the form has no such property. A property given
// twice keeps its last value. For the font only the kind of the value is checked.
void ReadFormProperty(const TXmlElement& property, const std::string& name, TFormDescription& form)
{
    const std::string qualified = form.name + "." + name;
    if (name == "Left") form.bounds.left = Number(Value(property, "number", qualified), qualified);
    else if (name == "Top") form.bounds.top = Number(Value(property, "number", qualified), qualified);
    else if (name == "Width") form.bounds.width = Number(Value(property, "number", qualified), qualified);
    else if (name == "Height") form.bounds.height = Number(Value(property, "number", qualified), qualified);
    else if (name == "FontHeight") form.fontHeight = Number(Value(property, "number", qualified), qualified);
    else if (name == "Caption") form.caption = Value(property, "string", qualified).text;
    else if (name == "font") static_cast<void>(Value(property, "font", qualified));
    else throw Fault("property " + qualified + " not found");
}

void ReadControlProperty(const TXmlElement& property, const std::string& name, TDescribedControl& control)
{
    const std::string qualified = control.name + "." + name;
    const std::string& c = control.className;
    const bool captioned = c == "TLabel" || c == "TButton" || c == "TCheckBox";
    if (name == "geometry") control.bounds = Rect(property, qualified);
    else if (name == "Caption" && captioned) control.text = Value(property, "string", qualified).text;
    else if (name == "Text" && c == "TEdit") control.text = Value(property, "string", qualified).text;
    else if (name == "OnClick" && c == kButtonClass) control.onClick = Value(property, "string", qualified).text;
    else if (name == "Buddy" && c == kLabelClass) control.buddy = Value(property, "string", qualified).text;
    else if (name == "verticalScrollBarPolicy" && c == "TMemo")
        control.verticalScrollBar = Value(property, "enum", qualified).text == kScrollBarAlwaysOn;
    else if (name == "horizontalScrollBarPolicy" && c == "TMemo")
        control.wordWrap = Value(property, "enum", qualified).text == kScrollBarAlwaysOff;
    else throw Fault("property " + qualified + " not found");
}

// Gives the first control of that name, so a later one with the same name is not reached through
// it, or null when there is none. The pointer refers into form.controls and must not be kept
// across a push_back.
const TDescribedControl* Find(const TFormDescription& form, const std::string& name)
{
    for (const TDescribedControl& control : form.controls)
        if (control.name == name) return &control;
    return nullptr;
}

// Goes over the form's children in separate passes because their order decides which fault is
// reported. A control of an unknown class is reported before a bad Left of the form, even when
// Left comes first in the document.
TFormDescription Read(const std::string& document, const TPublished& published)
{
    TXmlElement root;
    try {
        root = ReadXml(document);
    } catch (const rtl::Exception& e) {
        // Turned into a Fault so that a parse error gets the same prefix as the others.
        throw Fault(e.Message());
    }
    const TXmlElement* widget = root.name == "ui" ? root.Child("widget") : nullptr;
    if (widget == nullptr) throw Fault("no form in the description");
    const std::string* formClass = widget->Attribute("class");
    if (formClass == nullptr || *formClass != published.className)
        throw Fault("the form's class is " + (formClass != nullptr ? *formClass : std::string()));

    TFormDescription form;
    if (const std::string* name = widget->Attribute("name")) form.name = *name;
    for (const TXmlElement& child : widget->children) {
        if (child.name != "widget") continue;
        const std::string* className = child.Attribute("class");
        const std::string* name = child.Attribute("name");
        const std::string cls = className != nullptr ? *className : std::string();
        if (std::find(std::begin(kControlClasses), std::end(kControlClasses), cls) == std::end(kControlClasses))
            throw Fault("class " + cls + " not found");
        TDescribedControl control;
        control.className = cls;
        control.name = name != nullptr ? *name : std::string();
        for (const TXmlElement& inner : child.children)
            if (inner.name == "widget") throw Fault("control inside " + control.name);
        // Adds exactly one entry per widget element, in document order; the property pass below
        // counts on that.
        form.controls.push_back(std::move(control));
    }

    // The default order applies only when the tabstops element is absent. An element without any
    // stops leaves the tab order empty, and a stop may name a label.
    if (const TXmlElement* tabStops = root.Child("tabstops")) {
        for (const TXmlElement& stop : tabStops->children) {
            if (stop.name != "tabstop") continue;
            if (Find(form, stop.text) == nullptr) throw Fault("tab stop '" + stop.text + "' names no control");
            form.tabOrder.push_back(stop.text);
        }
    } else {
        for (const TDescribedControl& control : form.controls)
            if (control.className != kLabelClass) form.tabOrder.push_back(control.name);
    }

    for (const TXmlElement& property : widget->children) {
        if (property.name != "property") continue;
        const std::string* name = property.Attribute("name");
        ReadFormProperty(property, name != nullptr ? *name : std::string(), form);
    }
    // Must skip the same children as the pass that filled form.controls, since only the count ties
    // an element to its control. For a property, widget A, a property and widget B, A gets index 0
    // and B index 1.
    std::size_t index = 0;
    for (const TXmlElement& child : widget->children) {
        if (child.name != "widget") continue;
        TDescribedControl& control = form.controls[index++];
        for (const TXmlElement& property : child.children) {
            if (property.name != "property") continue;
            const std::string* name = property.Attribute("name");
            ReadControlProperty(property, name != nullptr ? *name : std::string(), control);
        }
    }

    // Only published fields need a control; a control without a field is accepted. Class names
    // must match exactly.
    for (const TPublishedField& field : published.fields) {
        const TDescribedControl* control = Find(form, field.name);
        if (control == nullptr) throw Fault("field " + field.name + " not found");
        if (control->className != field.className) throw Fault("field " + field.name + " is not of its control's class");
    }
    for (const TDescribedControl& control : form.controls) {
        // An empty OnClick counts the same as none at all.
        if (control.onClick.empty()) continue;
        const bool found = std::any_of(published.handlers.begin(), published.handlers.end(),
                                       [&](const TPublishedHandler& h) { return h.name == control.onClick; });
        if (!found) throw Fault("method " + control.onClick + " of " + control.name + ".OnClick not found");
    }
    for (const TDescribedControl& control : form.controls) {
        if (!control.buddy.empty() && Find(form, control.buddy) == nullptr)
            throw Fault("control " + control.buddy + " of " + control.name + ".Buddy not found");
    }
    return form;
}

}  // namespace

TFormDescription ReadFormDescription(const std::string& document, const TPublished& published)
{
    try {
        return Read(document, published);
    } catch (const Fault& fault) {
        // Only a Fault is translated here; other exceptions pass through unchanged.
        throw rtl::Exception("Error reading form " + published.className + ": " + fault.What());
    }
}

}  // namespace gui
