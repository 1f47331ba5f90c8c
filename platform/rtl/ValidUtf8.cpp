#include "platform/rtl/ValidUtf8.h"

namespace rtl {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr unsigned char kAscii = 0x80;
constexpr unsigned char kContinuationFirst = 0x80;
constexpr unsigned char kContinuationLast = 0xBF;

// A well-formed sequence by its lead byte: its length and the range of its
// second byte, which rules out overlong forms, surrogates and values above
// U+10FFFF (the table of well-formed byte sequences of the Unicode standard).
struct Lead {
    int length = 0;  // 0: the byte starts no sequence
    unsigned char secondFirst = kContinuationFirst;
    unsigned char secondLast = kContinuationLast;
};

constexpr Lead LeadOf(unsigned char b) noexcept
{
    if (b >= 0xC2 && b <= 0xDF) return {2};
    if (b == 0xE0) return {3, 0xA0};
    if (b == 0xED) return {3, kContinuationFirst, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3};
    if (b == 0xF0) return {4, 0x90};
    if (b >= 0xF1 && b <= 0xF3) return {4};
    if (b == 0xF4) return {4, kContinuationFirst, 0x8F};
    return {};
}

}  // namespace

std::string ValidUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < kAscii) {
            text += static_cast<char>(b);
            ++i;
            continue;
        }
        const Lead lead = LeadOf(b);
        // The end of the longest prefix of a well-formed sequence from i.
        std::size_t end = i + 1;
        for (int k = 1; k < lead.length && end < bytes.size(); ++k, ++end) {
            const auto c = static_cast<unsigned char>(bytes[end]);
            const unsigned char first = k == 1 ? lead.secondFirst : kContinuationFirst;
            const unsigned char last = k == 1 ? lead.secondLast : kContinuationLast;
            if (c < first || c > last) break;
        }
        if (lead.length != 0 && end - i == static_cast<std::size_t>(lead.length))
            text.append(bytes.substr(i, end - i));
        else
            text += kReplacement;
        i = end;
    }
    return text;
}

}  // namespace rtl
