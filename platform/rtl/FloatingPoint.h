#pragma once

namespace rtl {

// The program's two floating-point policies, each named for its x87 control
// word. Of a control word only bits 0..5 and 8..12 (0x1F3F) are defined:
// bits 0..5 mask the exceptions (invalid operation, denormal operand,
// zero-divide, overflow, underflow, precision), bits 8..9 are the precision
// (3: a 64-bit significand), bits 10..11 the rounding (0: to nearest) and
// bit 12 the infinity control, which units since the 387 ignore; a processor
// may read the others back otherwise.
enum class FloatingPointPolicy : unsigned short {
    // Every exception masked, so that no arithmetic ever ends the process
    // with a signal; undefined results are tested for explicitly where they
    // matter. The policy of every program's entry function, which the
    // command line, the Qt window, the tests and the benchmarks keep.
    kEveryExceptionMasked = 0x033F,
    // The Win32 window's from the start of its application object on and
    // after each error box, that of the class library whose windows it
    // follows: invalid operation, zero-divide and overflow unmasked, so that
    // an x87 instruction that raises one of them traps at the next x87
    // instruction; denormal operand, underflow and precision masked; bit 12
    // set.
    kWindowsWindow = 0x1332,
};

// Resets the x87 unit for the program's arithmetic under `policy`: an empty
// register stack, clear exception flags, a 64-bit significand, rounding to
// nearest, and the exceptions masked that the policy masks. The SSE unit,
// which does the float and double arithmetic of x86-64, keeps the settings
// that the system starts a thread with, every exception masked. Does nothing
// where there is no x87 unit (WebAssembly).
void InitFloatingPointUnit(FloatingPointPolicy policy = FloatingPointPolicy::kEveryExceptionMasked) noexcept;

}  // namespace rtl
