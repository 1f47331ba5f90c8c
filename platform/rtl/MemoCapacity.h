#pragma once

#include <cstddef>

// How much text a memo takes from a run's appends: one limit and one message
// for the window on every platform and for the browser page.

namespace rtl {

// The most characters (UTF-16 units, each line break counting as one) that a
// memo's text takes from appends: room for one listed run of a million
// trials, about 57 million characters, while a full memo stays well within a
// gigabyte of memory in a window or a browser tab.
inline constexpr std::size_t kMemoCapacity = 64 * 1024 * 1024;

// The message of the exception that a full memo raises.
inline constexpr char kMemoCapacityMessage[] = "Text exceeds memo capacity";

// Whether a memo whose text holds `characters` characters can take `added`
// more within `capacity`: characters + added <= capacity, computed without
// overflow. A memo already beyond its capacity takes nothing more, not even
// an empty addition. Does not depend on the thread.
[[nodiscard]] bool MemoHasRoom(std::size_t characters, std::size_t added, std::size_t capacity = kMemoCapacity) noexcept;

// Raises EInvalidOperation kMemoCapacityMessage unless a memo whose text
// holds `characters` characters can take `added` more within `capacity`
// (MemoHasRoom). Does not depend on the thread.
void CheckMemoRoom(std::size_t characters, std::size_t added, std::size_t capacity = kMemoCapacity);

}  // namespace rtl
