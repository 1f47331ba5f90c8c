#include "platform/rtl/MemoCapacity.h"

#include "platform/rtl/Exception.h"

namespace rtl {

void CheckMemoRoom(std::size_t characters, std::size_t added, std::size_t capacity)
{
    if (characters > capacity || added > capacity - characters) throw EInvalidOperation(kMemoCapacityMessage);
}

}  // namespace rtl
