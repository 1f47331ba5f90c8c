#include "platform/rtl/Exception.h"

namespace rtl {

namespace {
constexpr unsigned char kFullStop = '.';
}

std::string ErrorBoxText(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= kFullStop)
        return message;
    return message + '.';
}

}  // namespace rtl
