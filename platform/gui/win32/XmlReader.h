#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gui {

// One element of an XML document: its name, its attributes in document
// order, the text directly inside it (entities replaced, the text of all its
// pieces joined) and its child elements in document order.
struct TXmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<TXmlElement> children;

    // The value of attribute `attributeName`, or null when it has none.
    [[nodiscard]] const std::string* Attribute(const std::string& attributeName) const;
    // The first child element named `childName`, or null when there is none.
    [[nodiscard]] const TXmlElement* Child(const std::string& childName) const;
};

// Reads the XML document `document` (UTF-8) and returns its root element.
// Accepts an XML declaration, comments, processing instructions, CDATA
// sections, the five predefined entities and character references; raises
// rtl::Exception "XML error at line <n>: <what>" for anything else that is
// not well-formed, a document type declaration included. Takes time linear
// in the document's length and does not depend on the locale.
[[nodiscard]] TXmlElement ReadXml(const std::string& document);

}  // namespace gui
