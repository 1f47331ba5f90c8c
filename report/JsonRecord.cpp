/*
 * Builds one JSON object as text in a single buffer while a run reports its progress, and hands
 * that buffer on in pieces. The constructor opens the object with its first member, so the later
 * members can start with a comma. Counted may open the trials array, Listed fills it, and Tallied
 * or Failed closes it. Ended and Failed both finish through End. The calls have to come in the
 * order of a run, because each appends where the text stands.
 */
#include "report/JsonRecord.h"

#include "platform/rtl/NumberText.h"
#include "platform/rtl/ValidUtf8.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace report {

namespace {

// A listed run's text goes out in pieces of about this size.
constexpr std::size_t kPieceSize = 1 << 16;
constexpr std::string_view kDecimalSeparator = ".";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr char kHexDigits[] = "0123456789abcdef";
// Characters that JSON allows raw but JavaScript string literals (before
// ES2019) do not: written escaped, as JSON writers for JavaScript do.
struct EscapedCharacter {
    std::string_view utf8;
    std::string_view escape;
};
constexpr EscapedCharacter kLineBreaksOfJavaScript[] = {
    {"\xE2\x80\xA8", "\\u2028"},  // LINE SEPARATOR
    {"\xE2\x80\xA9", "\\u2029"},  // PARAGRAPH SEPARATOR
};

// Appends `text` as a JSON string: UTF-8 throughout, quote and backslash
// escaped, control characters by their short escape or as \u00XX, U+2028
// and U+2029 as \u2028 and \u2029.
void AppendString(std::string& json, std::string_view text)
{
    const std::string valid = rtl::ValidUtf8(text);
    json += '"';
    // A separator is matched as a whole three-byte sequence before single bytes are looked at.
    // Other multi-byte characters pass through byte by byte, and no match can start inside one,
    // since 0xE2 is a lead byte and never a continuation byte.
    for (std::string_view rest = valid; !rest.empty();) {
        const auto* lineBreak = std::find_if(std::begin(kLineBreaksOfJavaScript), std::end(kLineBreaksOfJavaScript),
                                             [&](const EscapedCharacter& e) { return rest.starts_with(e.utf8); });
        if (lineBreak != std::end(kLineBreaksOfJavaScript)) {
            json += lineBreak->escape;
            rest.remove_prefix(lineBreak->utf8.size());
            continue;
        }
        const char c = rest.front();
        rest.remove_prefix(1);
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\b': json += "\\b"; break;
        case '\f': json += "\\f"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < kFirstPrintable) {
                json += "\\u00";
                json += kHexDigits[static_cast<unsigned char>(c) >> 4];
                json += kHexDigits[static_cast<unsigned char>(c) & 0xF];
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

// The name goes in unescaped, so it must hold nothing that JSON would need escaped.
void AppendMember(std::string& json, std::string_view name, std::int32_t value)
{
    json += ",\"";
    json += name;
    json += "\":";
    json += rtl::IntToStr(value);
}

}  // namespace

JsonRecord::JsonRecord(std::string_view countText, std::uint32_t startValue, bool listed,
                       std::function<void(std::string_view)> write)
    : write_(std::move(write)), startValue_(startValue), listed_(listed)
{
    json_ = "{\"count_text\":";
    AppendString(json_, countText);
}

void JsonRecord::Counted(std::int32_t count)
{
    AppendMember(json_, "count", count);
    if (!listed_) return;
    json_ += ",\"trials\":[";
    listing_ = true;
}

void JsonRecord::Listed(const experiment::ListedTrial& trial)
{
    // A flag decides about the comma, not the buffer, because WritePiece may have emptied the
    // buffer between two trials.
    if (anyTrial_) json_ += ',';
    anyTrial_ = true;
    json_ += "{\"number\":";
    json_ += rtl::IntToStr(trial.Number);
    AppendMember(json_, "digit", trial.Digit);
    AppendMember(json_, "heads", trial.Heads);
    json_ += '}';
    // Checked after a whole trial, so a piece written here ends with a trial's closing brace.
    if (json_.size() >= kPieceSize) WritePiece();
}

void JsonRecord::Tallied(const experiment::ExperimentTally& tally)
{
    EndTrials();
    AppendMember(json_, "five_heads", tally.FiveHeads);
    AppendMember(json_, "six_heads", tally.SixHeads);
    AppendMember(json_, "six_heads_double_headed", tally.SixHeadsDoubleHeaded);
    AppendMember(json_, "six_heads_normal", tally.SixHeadsNormal);
}

std::string_view JsonRecord::DecimalSeparator() const
{
    return kDecimalSeparator;
}

void JsonRecord::Ended(std::string_view quotient)
{
    json_ += ",\"quotient\":";
    json_ += quotient;
    End();
}

void JsonRecord::Failed(std::string_view message)
{
    EndTrials();
    json_ += ",\"error\":";
    AppendString(json_, message);
    End();
}

void JsonRecord::EndTrials()
{
    // Failed may follow Tallied or come before Counted; the flag keeps the bracket from being
    // written twice or without an opening one.
    if (!listing_) return;
    json_ += ']';
    listing_ = false;
}

void JsonRecord::End()
{
    json_ += ",\"seed\":";
    json_ += std::to_string(startValue_);
    json_ += "}\n";
    WritePiece();
}

void JsonRecord::WritePiece()
{
    write_(json_);
    // The view given to write_ points into this buffer, so a receiver that needs the text for
    // longer has to copy it.
    json_.clear();
}

}  // namespace report
