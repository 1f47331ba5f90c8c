/*
 * Add does not look at write results; a failure shows up at the flush, through the stream's error
 * flag.
 */
#include "cli/StreamLines.h"

namespace cli {

void StreamLines::Add(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
}

bool StreamLines::Flush() noexcept
{
    return FlushStream(stream_);
}

bool FlushStream(std::FILE* stream) noexcept
{
    return std::fflush(stream) == 0 && std::ferror(stream) == 0;
}

}  // namespace cli
