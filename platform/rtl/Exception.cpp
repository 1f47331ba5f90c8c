/*
 * Turns exceptions and their messages into display text.
 */
#include "platform/rtl/Exception.h"

namespace rtl {

namespace {
constexpr unsigned char kFullStop = '.';
constexpr char kUnknownException[] = "unknown exception";
}

std::string CurrentExceptionText(ForeignExceptionText foreign)
{
    try {
        // Rethrowing lets the handlers below sort the current exception by type; Exception comes
        // first because it is also a std::exception.
        throw;
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        if (foreign == ForeignExceptionText::kDescribed) return e.what();
    } catch (...) {
        if (foreign == ForeignExceptionText::kDescribed) return kUnknownException;
    }
    return {};
}

std::string ErrorBoxText(const std::string& message)
{
    // The cast matters where char is signed: UTF-8 bytes would compare as negative.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= kFullStop)
        return message;
    return message + '.';
}

}  // namespace rtl
