/*
 * Parses an XML text in one forward pass into a tree of elements that own their strings. One
 * position moves through the text: Document skips what surrounds the root, Element reads a start
 * tag, and Content reads what follows, calling Element again for each child. Errors leave through
 * Fail, which raises an exception, so no partial tree is returned. Lookups on the finished tree
 * are linear searches that give the first match.
 */
#include "platform/gui/win32/XmlReader.h"

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <string_view>

namespace gui {

namespace {

constexpr std::uint32_t kLargestCodePoint = 0x10FFFF;
// Character references are read as at most this many digits, which the
// largest code point needs in decimal.
constexpr std::size_t kLongestReference = 7;

bool IsNameCharacter(char c) noexcept
{
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters; they are accepted without
    // decoding, so names may hold non-ASCII letters.
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.' || u >= 0x80;
}

bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Writes one to four bytes by the size of `c`, which the caller has checked to be a valid code
// point. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

class Reader {
public:
    // Keeps only a view, so the document must outlive the reader.
    explicit Reader(std::string_view document) : text_(document) {}

    TXmlElement Document()
    {
        SkipMisc(true);
        if (AtEnd() || Peek() != '<') Fail("no root element");
        TXmlElement root = Element();
        SkipMisc(false);
        if (!AtEnd()) Fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        // Lines are counted from the start only when an error is raised, so normal reading needs
        // no line counter.
        int line = 1;
        for (std::size_t i = 0; i < position_ && i < text_.size(); ++i) line += text_[i] == '\n' ? 1 : 0;
        throw rtl::Exception("XML error at line " + std::to_string(line) + ": " + what);
    }

    [[nodiscard]] bool AtEnd() const noexcept { return position_ >= text_.size(); }
    // Callers test AtEnd first, as this reads the text without a bounds check.
    [[nodiscard]] char Peek() const noexcept { return text_[position_]; }
    [[nodiscard]] bool StartsWith(std::string_view s) const noexcept
    {
        // substr cuts at the end of the text, so a remainder shorter than `s` compares unequal. It
        // needs position_ to be at most the text's size, which holds because the position moves
        // only over characters that were found.
        return text_.substr(position_, s.size()) == s;
    }

    void Expect(std::string_view s)
    {
        if (!StartsWith(s)) Fail("expected \"" + std::string(s) + "\"");
        position_ += s.size();
    }

    void SkipBlanks() noexcept
    {
        while (!AtEnd() && IsBlank(Peek())) ++position_;
    }

    // Skips up to and including `end`.
    void SkipPast(std::string_view end, const char* what)
    {
        const std::size_t found = text_.find(end, position_);
        if (found == std::string_view::npos) Fail(std::string("unterminated ") + what);
        position_ = found + end.size();
    }

    // Blanks, comments and processing instructions outside the root; the
    // XML declaration only at the very start.
    void SkipMisc(bool atStart)
    {
        // A UTF-8 byte order mark may precede the declaration; left in place, it would be taken
        // for text before the root.
        if (atStart && StartsWith("\xEF\xBB\xBF")) position_ += 3;
        if (atStart && StartsWith("<?xml")) SkipPast("?>", "XML declaration");
        while (true) {
            SkipBlanks();
            if (StartsWith("<!--")) SkipPast("-->", "comment");
            else if (StartsWith("<?")) SkipPast("?>", "processing instruction");
            else if (StartsWith("<!")) Fail("document type declarations are not read");
            else return;
        }
    }

    std::string Name()
    {
        const std::size_t start = position_;
        while (!AtEnd() && IsNameCharacter(Peek())) ++position_;
        if (position_ == start) Fail("expected a name");
        return std::string(text_.substr(start, position_ - start));
    }

    // An entity or character reference, the "&" read already.
    void Reference(std::string& out)
    {
        const std::size_t end = text_.find(';', position_);
        // The extra one is for the "#": "#1114111" and "#x10FFFF", both the largest code point,
        // are eight characters long.
        if (end == std::string_view::npos || end - position_ > kLongestReference + 1) Fail("malformed reference");
        const std::string_view name = text_.substr(position_, end - position_);
        position_ = end + 1;
        if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "amp") out += '&';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty()) Fail("malformed character reference");
            std::uint32_t code = 0;
            for (const char d : digits) {
                // Stays -1 for a character that is no digit of the base, such as "a" in a decimal
                // reference.
                int value = -1;
                if (d >= '0' && d <= '9') value = d - '0';
                else if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
                if (value < 0) Fail("malformed character reference");
                code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
                // Tested after each digit, so the next multiplication starts from at most 0x10FFFF
                // and cannot overflow 32 bits.
                if (code > kLargestCodePoint) Fail("character reference out of range");
            }
            // Surrogates are no characters of their own and have no valid UTF-8 form.
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) Fail("character reference out of range");
            AppendUtf8(out, code);
        } else {
            Fail("unknown entity &" + std::string(name) + ";");
        }
    }

    std::string AttributeValue()
    {
        if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("expected a quoted attribute value");
        const char quote = Peek();
        ++position_;
        std::string value;
        while (true) {
            if (AtEnd()) Fail("unterminated attribute value");
            const char c = Peek();
            ++position_;
            // Only the quote that opened the value ends it; the other kind is plain text. A quote
            // written as a reference is appended by Reference and never gets here, so "a&quot;b"
            // gives a"b.
            if (c == quote) return value;
            if (c == '<') Fail("\"<\" in an attribute value");
            if (c == '&') Reference(value);
            else value += c;
        }
    }

    TXmlElement Element()
    {
        Expect("<");
        TXmlElement element;
        element.name = Name();
        while (true) {
            // Noted before the blanks are skipped, since only an attribute needs one before it:
            // a="1"b="2" fails, while "/>" or ">" may follow directly.
            const bool blank = !AtEnd() && IsBlank(Peek());
            SkipBlanks();
            if (AtEnd()) Fail("unterminated start tag");
            if (StartsWith("/>")) {
                position_ += 2;
                // An empty-element tag has no content and no end tag, so Content must not run.
                return element;
            }
            if (Peek() == '>') {
                ++position_;
                break;
            }
            if (!blank) Fail("expected a blank before an attribute");
            std::string attribute = Name();
            SkipBlanks();
            Expect("=");
            SkipBlanks();
            for (const auto& [name, value] : element.attributes)
                if (name == attribute) Fail("attribute " + attribute + " given twice");
            // The value is read before the pair is built, so a failure in it adds no attribute.
            element.attributes.emplace_back(std::move(attribute), AttributeValue());
        }
        Content(element);
        return element;
    }

    // The content of `element` up to and including its end tag.
    void Content(TXmlElement& element)
    {
        while (true) {
            if (AtEnd()) Fail("element " + element.name + " not closed");
            // The longer markers are tested before the plain "<" below, which would otherwise take
            // an end tag or a comment for a child.
            if (StartsWith("</")) {
                position_ += 2;
                if (Name() != element.name) Fail("end tag does not match " + element.name);
                SkipBlanks();
                Expect(">");
                return;
            }
            if (StartsWith("<!--")) {
                SkipPast("-->", "comment");
            } else if (StartsWith("<![CDATA[")) {
                position_ += 9;
                const std::size_t end = text_.find("]]>", position_);
                if (end == std::string_view::npos) Fail("unterminated CDATA section");
                // Copied as it stands: "&" and "<" have no meaning within the section.
                element.text += text_.substr(position_, end - position_);
                position_ = end + 3;
            } else if (StartsWith("<?")) {
                SkipPast("?>", "processing instruction");
            } else if (Peek() == '<') {
                // The recursion goes as deep as the elements are nested; the child has consumed
                // its own end tag when it returns.
                element.children.push_back(Element());
            } else if (Peek() == '&') {
                ++position_;
                Reference(element.text);
            } else {
                // Blanks and line breaks are kept, and pieces around a child are joined: "a<b/>c"
                // gives the text "ac".
                element.text += Peek();
                ++position_;
            }
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

// The pointer refers into this element, so it holds only while the element lives and its
// attributes stay unchanged.
const std::string* TXmlElement::Attribute(const std::string& attributeName) const
{
    for (const auto& [name, value] : attributes)
        if (name == attributeName) return &value;
    return nullptr;
}

// Looks at direct children only, not at deeper descendants.
const TXmlElement* TXmlElement::Child(const std::string& childName) const
{
    for (const TXmlElement& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

TXmlElement ReadXml(const std::string& document)
{
    return Reader(document).Document();
}

}  // namespace gui
