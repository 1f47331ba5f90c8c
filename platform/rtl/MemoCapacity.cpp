/*
 * Decides whether an addition fits a memo's capacity and turns a refusal into an exception.
 */
#include "platform/rtl/MemoCapacity.h"

#include "platform/rtl/Exception.h"

namespace rtl {

bool MemoHasRoom(std::size_t characters, std::size_t added, std::size_t capacity) noexcept
{
    // Testing the capacity first keeps the subtraction from wrapping below zero.
    return characters <= capacity && added <= capacity - characters;
}

void CheckMemoRoom(std::size_t characters, std::size_t added, std::size_t capacity)
{
    if (!MemoHasRoom(characters, added, capacity)) throw EInvalidOperation(kMemoCapacityMessage);
}

}  // namespace rtl
