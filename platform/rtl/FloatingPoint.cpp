/*
 * Resets the x87 unit, then loads the policy's control word, in that order because fninit
 * overwrites the word.
 */
#include "platform/rtl/FloatingPoint.h"

namespace rtl {

void InitFloatingPointUnit(FloatingPointPolicy policy) noexcept
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned short controlWord = static_cast<unsigned short>(policy);
    asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
#else
    static_cast<void>(policy);
#endif
}

}  // namespace rtl
