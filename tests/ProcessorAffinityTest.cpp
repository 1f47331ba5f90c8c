#include "platform/rtl/ProcessorAffinity.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#endif

#include <climits>
#include <thread>
#include <vector>

namespace rtl {
namespace {

// The processors in the calling thread's affinity mask, read the system's
// way. On Windows a thread's mask is read back only by setting it: the
// thread then runs on every processor of its process.
std::vector<int> ThreadProcessors()
{
    std::vector<int> processors;
#if defined(_WIN32)
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0) return processors;
    const DWORD_PTR thread = SetThreadAffinityMask(GetCurrentThread(), process);
    SetThreadAffinityMask(GetCurrentThread(), thread);
    for (int p = 0; p < 64; ++p) {
        if ((thread >> p) & 1) processors.push_back(p);
    }
#else
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) return processors;
    for (int p = 0; p < CPU_SETSIZE; ++p) {
        if (CPU_ISSET(p, &mask)) processors.push_back(p);
    }
#endif
    return processors;
}

// What `action` leaves as the mask of a thread of its own.
template <typename Action>
std::vector<int> ProcessorsOfAThreadAfter(Action action)
{
    std::vector<int> processors;
    std::thread([&] {
        action();
        processors = ThreadProcessors();
    }).join();
    return processors;
}

TEST(ProcessorAffinityTest, CountsTheProcessorsOfTheMask)
{
    const std::vector<int> processors = ThreadProcessors();
    ASSERT_FALSE(processors.empty());
    EXPECT_EQ(AffinityProcessorCount(), static_cast<int>(processors.size()));
}

TEST(ProcessorAffinityTest, BindsAThreadToTheProcessorAtEachIndexOfItsMask)
{
    const std::vector<int> processors = ThreadProcessors();
    for (int index = 0; index < static_cast<int>(processors.size()); ++index) {
        bool bound = false;
        EXPECT_EQ(ProcessorsOfAThreadAfter([&] { bound = BindThreadToProcessor(index); }),
                  std::vector<int>{processors[index]})
            << "index " << index;
        EXPECT_TRUE(bound) << "index " << index;
    }
    EXPECT_EQ(ThreadProcessors(), processors) << "the calling thread's mask is its own";
}

TEST(ProcessorAffinityTest, AnIndexOutsideTheMaskLeavesTheThreadAsItWas)
{
    const std::vector<int> processors = ThreadProcessors();
    for (const int index : {-1, static_cast<int>(processors.size()), INT_MAX, INT_MIN}) {
        bool bound = true;
        EXPECT_EQ(ProcessorsOfAThreadAfter([&] { bound = BindThreadToProcessor(index); }), processors)
            << "index " << index;
        EXPECT_FALSE(bound) << "index " << index;
    }
}

}  // namespace
}  // namespace rtl
