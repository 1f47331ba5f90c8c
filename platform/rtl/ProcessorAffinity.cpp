/*
 * Counts the processors in an affinity mask and binds the calling thread to one of them, the
 * implementation being chosen per platform at compile time. An index is a position among the
 * mask's set bits, not a processor number. Windows indexes the process's mask, Linux the calling
 * thread's own, so on Linux a successful bind leaves later calls a single processor to choose
 * from.
 */
#include "platform/rtl/ProcessorAffinity.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

#include <bit>
#include <cstdint>

namespace rtl {

#if defined(_WIN32)

namespace {

// The process's mask; 0 where it cannot be read.
std::uint64_t ProcessMask() noexcept
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0) return 0;
    return static_cast<std::uint64_t>(process);
}

}  // namespace

int AffinityProcessorCount() noexcept { return std::popcount(ProcessMask()); }

bool BindThreadToProcessor(int index) noexcept
{
    std::uint64_t mask = ProcessMask();
    // An unreadable mask is 0 and has no set bits, so it refuses every index.
    if (index < 0 || index >= std::popcount(mask)) return false;
    // With mask 0b1101 and index 1, one pass leaves 0b1100, whose lowest set bit, 0b0100, selects
    // processor 2.
    for (int i = 0; i < index; ++i) mask &= mask - 1;  // drops the lowest processors before it
    return SetThreadAffinityMask(GetCurrentThread(), static_cast<DWORD_PTR>(mask & (~mask + 1))) != 0;
}

#elif defined(__linux__)

int AffinityProcessorCount() noexcept
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) return 0;
    return CPU_COUNT(&mask);
}

bool BindThreadToProcessor(int index) noexcept
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (index < 0 || sched_getaffinity(0, sizeof mask, &mask) != 0) return false;
    int seen = 0;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        // The short circuit advances seen only for processors in the mask.
        if (!CPU_ISSET(processor, &mask) || seen++ != index) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        return sched_setaffinity(0, sizeof one, &one) == 0;  // 0: the calling thread
    }
    return false;
}

#else  // no affinity masks (WebAssembly)

int AffinityProcessorCount() noexcept { return 0; }

bool BindThreadToProcessor(int) noexcept { return false; }

#endif

}  // namespace rtl
