#include "platform/rtl/FloatingPoint.h"

namespace rtl {

namespace {
// All six exception masks set (bits 0..5), precision control 3: 64-bit
// significand (bits 8..9), rounding control 0: to nearest (bits 10..11).
[[maybe_unused]] constexpr unsigned short kControlWord = 0x033F;
}  // namespace

void InitFloatingPointUnit() noexcept
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned short controlWord = kControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
#endif
}

}  // namespace rtl
