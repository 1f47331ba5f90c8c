#pragma once

#include "platform/rtl/TStrings.h"

#include <cstdio>
#include <string>

namespace cli {

// A line list that writes each line, ended by "\n", to a C stream. The stream
// buffers; Flush hands everything on and tells whether every write succeeded.
class StreamLines : public rtl::TStrings {
public:
    // Writes to `stream`, which must outlive this list.
    explicit StreamLines(std::FILE* stream) noexcept : stream_(stream) {}

    void Add(const std::string& line) override;

    // Flushes the stream; false when any write since the start failed.
    [[nodiscard]] bool Flush() noexcept;

private:
    std::FILE* stream_;
};

// Flushes `stream`; false when any write to it since the start failed.
[[nodiscard]] bool FlushStream(std::FILE* stream) noexcept;

}  // namespace cli
