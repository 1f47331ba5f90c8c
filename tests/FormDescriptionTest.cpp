// The Win32 layer's reading of form descriptions, natively: the XML reader,
// the main window's description ui/Form.ui against TForm1's published
// fields and handler, and the fault forms of tests/forms, which must fail
// with the messages that the Qt layer gives for them.

#include "platform/gui/win32/FormDescription.h"
#include "platform/gui/win32/XmlReader.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads in binary mode so that the parser gets the bytes of the file unchanged. A file that cannot
// be opened gives "" and no error, which a caller has to tell apart from a fault in the
// description.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The message that reading `document` raises, or "" when it reads.
std::string FaultOf(const std::string& document, const gui::TPublished& published)
{
    try {
        static_cast<void>(gui::ReadFormDescription(document, published));
    } catch (const rtl::Exception& e) {
        // Only rtl::Exception becomes a text; an exception of another type leaves this function
        // and fails the test that called it.
        return e.Message();
    }
    return {};
}

// What TForm1 (ui/Form.h) publishes.
gui::TPublished Form1Published()
{
    // Fields come first, as name and class, then the handlers. The last member of each entry stays
    // empty, since these tests only read descriptions and connect nothing.
    return {"TForm1",
            {{"Button1", "TButton", {}},
             {"Edit1", "TEdit", {}},
             {"Memo1", "TMemo", {}},
             {"Label1", "TLabel", {}},
             {"Label2", "TLabel", {}},
             {"CheckBox1", "TCheckBox", {}}},
            {{"Button1Click", {}}}};
}

TEST(XmlReaderTest, ReadsElementsAttributesTextAndReferences)
{
    // One document holds the syntax the reader must get through: a byte order mark, the
    // declaration, a comment, both kinds of quotes, named, decimal and hexadecimal references, a
    // CDATA section, an empty element, a processing instruction and a line break after the root.
    const gui::TXmlElement root = gui::ReadXml(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><a x='1' y=\"&lt;&amp;&quot;\"><b>t&#228;&#x1F600;"
        "<![CDATA[<raw>]]></b><c/><?pi?></a>\n");
    EXPECT_EQ(root.name, "a");
    ASSERT_NE(root.Attribute("y"), nullptr);
    EXPECT_EQ(*root.Attribute("x"), "1");
    EXPECT_EQ(*root.Attribute("y"), "<&\"");
    EXPECT_EQ(root.Attribute("z"), nullptr);
    // Only b and c count as children; the processing instruction leaves no element behind.
    ASSERT_EQ(root.children.size(), 2U);
    // The references become UTF-8: 228 is U+00E4, the bytes C3 A4, and 1F600 becomes the four
    // bytes F0 9F 98 80. The CDATA content joins the same text, with its angle brackets kept as
    // characters.
    EXPECT_EQ(root.children[0].text, "t\xC3\xA4\xF0\x9F\x98\x80<raw>");
    EXPECT_NE(root.Child("c"), nullptr);
}

TEST(XmlReaderTest, RejectsWhatIsNotWellFormed)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "XML error at line 1: no root element"},
        {"<a>", "XML error at line 1: element a not closed"},
        {"<a></b>", "XML error at line 1: end tag does not match a"},
        {"<a>\n&nbsp;</a>", "XML error at line 2: unknown entity &nbsp;"},
        {"<a x='1' x='2'/>", "XML error at line 1: attribute x given twice"},
        {"<a x=1/>", "XML error at line 1: expected a quoted attribute value"},
        {"<!DOCTYPE a><a/>", "XML error at line 1: document type declarations are not read"},
        {"<a/><b/>", "XML error at line 1: text after the root element"},
        {"<a>&#xD800;</a>", "XML error at line 1: character reference out of range"},
        {"<a>&#1114112;</a>", "XML error at line 1: character reference out of range"},
    };
    for (const auto& [document, message] : cases) {
        try {
            static_cast<void>(gui::ReadXml(document));
            // Reached when a faulty document reads without an exception; the failure is recorded
            // and the loop goes on to the next row.
            ADD_FAILURE() << "read: " << document;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), message) << document;
        }
    }
}

TEST(FormDescriptionTest, TheMainWindowsDescriptionReads)
{
    // The path is joined from adjacent string literals, so MUENZ_SOURCE_DIR must be defined by the
    // build as a quoted literal.
    const gui::TFormDescription form =
        gui::ReadFormDescription(ReadFile(MUENZ_SOURCE_DIR "/ui/Form.ui"), Form1Published());
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.caption, "Münzexperiment - https://muenzexperiment.example.org");
    EXPECT_EQ(form.bounds.left, 211);
    EXPECT_EQ(form.bounds.top, 239);
    EXPECT_EQ(form.bounds.width, 594);
    EXPECT_EQ(form.bounds.height, 382);
    EXPECT_EQ(form.fontHeight, -11);
    // The labels are absent, as they take no part in the tab order, and the order differs from
    // that of the controls checked below.
    EXPECT_EQ(form.tabOrder, (std::vector<std::string>{"Button1", "Edit1", "Memo1", "CheckBox1"}));
    struct Expected {
        const char* cls;
        const char* name;
        gui::TBounds bounds;
        const char* text;
    };
    const Expected expected[] = {
        {"TLabel", "Label1", {8, 24, 116, 13}, "Anzahl Wiederholungen:"},
        {"TLabel", "Label2", {8, 56, 62, 13}, "Auswertung: "},
        {"TButton", "Button1", {40, 312, 185, 33}, "Versuch starten"},
        {"TEdit", "Edit1", {128, 24, 89, 21}, "10000"},
        {"TMemo", "Memo1", {8, 72, 569, 233}, ""},
        {"TCheckBox", "CheckBox1", {408, 24, 137, 17}, "Versuche Anzeigen"},
    };
    // Stops the test on a mismatch, because the loop below uses one index for both lists and the
    // checks after it use fixed indexes.
    ASSERT_EQ(form.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const gui::TDescribedControl& c = form.controls[i];
        EXPECT_EQ(c.className, expected[i].cls);
        EXPECT_EQ(c.name, expected[i].name);
        EXPECT_EQ(c.bounds.left, expected[i].bounds.left) << c.name;
        EXPECT_EQ(c.bounds.top, expected[i].bounds.top) << c.name;
        EXPECT_EQ(c.bounds.width, expected[i].bounds.width) << c.name;
        EXPECT_EQ(c.bounds.height, expected[i].bounds.height) << c.name;
        EXPECT_EQ(c.text, expected[i].text) << c.name;
    }
    // The indexes follow the table above: 0 and 1 are the labels, 2 is Button1 and 4 is Memo1.
    // Moving a control in the description moves them too.
    EXPECT_EQ(form.controls[0].buddy, "Edit1");
    EXPECT_EQ(form.controls[1].buddy, "Memo1");
    EXPECT_EQ(form.controls[2].onClick, "Button1Click");
    EXPECT_TRUE(form.controls[4].verticalScrollBar);
    EXPECT_TRUE(form.controls[4].wordWrap);
}

// Each row names a form file and the fault it must raise; an empty fault, as for TChattyForm,
// means that the form must read.
TEST(FormDescriptionTest, FaultFormsRaiseWhatTheQtLayerRaises)
{
    const std::pair<const char*, const char*> cases[] = {
        {"TUnknownClassForm", "class TListBox not found"},
        {"TUnknownPropertyForm", "property Button1.Captoin not found"},
        {"TMissingFieldForm", "field Button1 not found"},
        {"TWrongFieldClassForm", "field Button1 is not of its control's class"},
        {"TMissingHandlerForm", "method Button2Click of Button1.OnClick not found"},
        {"TUnknownTabStopForm", "tab stop 'Edit9' names no control"},
        {"TUnknownBuddyForm", "control Edit9 of Label1.Buddy not found"},
        {"TWrongRootClassForm", "the form's class is TForm1"},
        {"TChattyForm", ""},
    };
    for (const auto& [form, fault] : cases) {
        // As TFaultFormBase in DescriptionFaultForms.h: one field, one handler.
        const gui::TPublished published{form, {{"Button1", "TButton", {}}}, {{"Button1Click", {}}}};
        const std::string document = ReadFile(MUENZ_SOURCE_DIR "/tests/forms/" + std::string(form) + ".ui");
        // A file that is missing would otherwise surface as an XML error about a missing root
        // element, which hides the real cause.
        ASSERT_FALSE(document.empty()) << form;
        // The common prefix names the form's class and belongs to a fault only, so a form that
        // must read is compared with a plain "".
        const std::string expected = *fault == '\0' ? "" : "Error reading form " + std::string(form) + ": " + fault;
        EXPECT_EQ(FaultOf(document, published), expected) << form;
    }
}

TEST(FormDescriptionTest, PropertiesOfTheWrongKindOrPlaceAreFaults)
{
    // No fields and no handlers are published, so a document needs to hold nothing but the fault
    // it is there for.
    const gui::TPublished published{"TForm1", {}, {}};
    // Wraps a fragment in a valid form, so that a row shows the faulty part alone. The last two
    // rows do without it, because their fault lies in the outer structure itself.
    const auto form = [](const std::string& inside) {
        return "<ui><widget class=\"TForm1\" name=\"Form1\">" + inside + "</widget></ui>";
    };
    const std::pair<std::string, std::string> cases[] = {
        {form("<property name=\"Left\"><string>1</string></property>"), "property Form1.Left is not a number"},
        {form("<property name=\"Left\"><number>x</number></property>"), "property Form1.Left is not a number"},
        {form("<property name=\"Text\"><string>a</string></property>"), "property Form1.Text not found"},
        {form("<widget class=\"TEdit\" name=\"E\"><property name=\"Caption\"><string>a</string></property></widget>"),
         "property E.Caption not found"},
        {form("<widget class=\"TLabel\" name=\"L\"><property name=\"geometry\"><rect><x>1</x></rect></property></widget>"),
         "property L.geometry has no y"},
        {form("<widget class=\"TLabel\" name=\"L\"><widget class=\"TEdit\" name=\"E\"/></widget>"), "control inside L"},
        {"<ui/>", "no form in the description"},
        {"<ui><widget", "XML error at line 1: unterminated start tag"},
    };
    // XML errors get the form's prefix here as well, although ReadXml raises them without one.
    for (const auto& [document, fault] : cases)
        EXPECT_EQ(FaultOf(document, published), "Error reading form TForm1: " + fault) << document;
}

}  // namespace
