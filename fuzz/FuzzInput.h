#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

// The fuzz input read front to back; past its end every byte reads as 0, so
// that every input, the empty one too, gives a complete case.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}

    std::uint8_t Next() noexcept { return position_ < size_ ? data_[position_++] : 0; }

    // The next sizeof(T) bytes as the object representation of a T.
    template <typename T>
    T Next() noexcept
    {
        unsigned char raw[sizeof(T)]{};
        for (unsigned char& b : raw) b = Next();
        T value{};
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    // The bytes not read yet.
    [[nodiscard]] std::size_t Remaining() const noexcept { return size_ - position_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace fuzz
