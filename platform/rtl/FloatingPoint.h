#pragma once

namespace rtl {

// Resets the floating-point unit for the program's arithmetic: on an x87
// unit, an empty register stack, clear exception flags, a 64-bit significand
// and rounding to nearest. Every exception stays masked, so no arithmetic
// ever ends the process with a signal; undefined results are tested for
// explicitly where they matter. Elsewhere it does nothing.
void InitFloatingPointUnit() noexcept;

}  // namespace rtl
