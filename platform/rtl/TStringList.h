#pragma once

#include "platform/rtl/TStrings.h"

#include <string>
#include <vector>

namespace rtl {

// A line list that keeps its lines in memory, in order.
class TStringList : public TStrings {
public:
    void Add(const std::string& line) override { lines_.push_back(line); }

    // Every line added so far, oldest first.
    [[nodiscard]] const std::vector<std::string>& Lines() const noexcept { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace rtl
