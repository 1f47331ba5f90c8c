#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

// A C stream into a temporary file, for code that writes to a FILE*, and
// the text written to it so far.
class CapturedStream {
public:
    CapturedStream() : stream_(std::tmpfile())
    {
        if (stream_ == nullptr) throw std::runtime_error("no temporary file for a captured stream");
    }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;
    ~CapturedStream() { std::fclose(stream_); }

    [[nodiscard]] std::FILE* Get() const noexcept { return stream_; }

    // Everything written since the start.
    [[nodiscard]] std::string Text() const
    {
        std::fflush(stream_);
        std::string text;
        std::rewind(stream_);
        for (int c = std::fgetc(stream_); c != EOF; c = std::fgetc(stream_)) text += static_cast<char>(c);
        std::fseek(stream_, 0, SEEK_END);
        return text;
    }

private:
    std::FILE* stream_;
};
