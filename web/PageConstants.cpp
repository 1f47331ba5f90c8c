// Writes the numbers of PageBoundary.h to standard output as the page
// script's constants. Run under node when the page is built.

#include "web/PageBoundary.h"

#include <cstdio>
#include <span>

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

}  // namespace

int main()
{
    std::printf("// The numbers of web/PageBoundary.h, written out when the page was built.\n");
    WriteObject("StepResult", web::kStepResultNames);
    WriteObject("TakeKind", web::kTakeKindNames);
    WriteObject("CoreSize", web::kSizeNames);
    return 0;
}
