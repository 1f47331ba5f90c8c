#pragma once

#include <string>

namespace rtl {

// An ordered list of text lines that a producer appends to, one whole line at
// a time. What the list does with a line (keep it, show it, write it) is the
// descendant's; an Add that throws leaves every earlier line in place.
class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    // Appends one complete line (UTF-8, without a line break) at the end.
    virtual void Add(const std::string& line) = 0;
};

}  // namespace rtl
