// Writes the numbers and texts of PageBoundary.h and PoolBoundary.h to standard output as
// constants of the page's scripts, run under node when the page is built:
// with the argument "worker" the numbers that the worker's script shares
// with the core, with "page" the texts that the page's script shows and the
// keys and bits of its address.

#include "web/PageBoundary.h"
#include "web/PoolBoundary.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace {

void WriteObject(const char* name, std::span<const web::NamedNumber> numbers)
{
    std::printf("const %s = Object.freeze({", name);
    const char* separator = " ";
    for (const web::NamedNumber& n : numbers) {
        std::printf("%s%s: %d", separator, n.name, static_cast<int>(n.value));
        separator = ", ";
    }
    std::printf(" });\n");
}

// `text` as a string literal of the script: in double quotes, a quote, a
// backslash and each control character escaped, every other byte as it is.
void WriteString(std::string_view text)
{
    std::putchar('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') std::printf("\\%c", c);
        else if (byte < 0x20) std::printf("\\u%04x", static_cast<unsigned>(byte));
        else std::putchar(c);
    }
    std::putchar('"');
}

void WriteObject(const char* name, std::span<const web::NamedText> texts)
{
    std::printf("const %s = Object.freeze({", name);
    const char* separator = " ";
    for (const web::NamedText& t : texts) {
        std::printf("%s%s: ", separator, t.name);
        WriteString(t.text);
        separator = ", ";
    }
    std::printf(" });\n");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view script = argc == 2 ? argv[1] : "";
    if (script == "worker") {
        std::printf("// The numbers of web/PageBoundary.h, written out when the page was built.\n");
        WriteObject("StepResult", web::kStepResultNames);
        WriteObject("TakeKind", web::kTakeKindNames);
        WriteObject("CoreSize", web::kSizeNames);
        WriteObject("PoolTakeKind", web::kPoolTakeKindNames);
        return 0;
    }
    if (script == "page") {
        std::printf("// The texts and the numbers of the address of web/PageBoundary.h, written out when the page was "
                    "built.\n");
        WriteObject("PageText", web::kPageTextNames);
        WriteObject("LinkText", web::kLinkTextNames);
        WriteObject("LinkTaken", web::kLinkTakenNames);
        WriteObject("ClassText", web::kClassTextNames);
        return 0;
    }
    std::fprintf(stderr, "usage: muenz_page_constants worker|page\n");
    return 2;
}
