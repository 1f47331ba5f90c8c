#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Stops the fuzzer with `what` on standard error when `holds` is false, so
// that libFuzzer saves the input as a finding.
inline void Require(bool holds, std::string_view what)
{
    if (holds) return;
    std::fprintf(stderr, "property violated: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
