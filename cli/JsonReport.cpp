#include "cli/JsonReport.h"

#include "platform/rtl/ValidUtf8.h"
#include "experiment/CoinExperiment.h"
#include "experiment/RunReceiver.h"
#include "platform/rtl/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

namespace {

// A listed run's text goes out in pieces of about this size.
constexpr std::size_t kPieceSize = 1 << 16;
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
    for (std::string_view rest = valid; !rest.empty();) {
        const auto* lineBreak = std::ranges::find_if(
            kLineBreaksOfJavaScript, [&](const EscapedCharacter& e) { return rest.starts_with(e.utf8); });
        if (lineBreak != std::ranges::end(kLineBreaksOfJavaScript)) {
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

void AppendMember(std::string& json, std::string_view name, std::int32_t value)
{
    json += ",\"";
    json += name;
    json += "\":";
    json += rtl::IntToStr(value);
}

// The object of one run, built as the run hands on its values and written
// out piece by piece, so that a long listing needs no more memory than a
// short one.
class RunObject final : public experiment::RunReceiver {
public:
    RunObject(std::FILE* out, std::string_view countText, bool show) : out_(out), show_(show)
    {
        json_ = "{\"count_text\":";
        AppendString(json_, countText);
    }

    void Counted(std::int32_t count) override
    {
        AppendMember(json_, "count", count);
        if (!show_) return;
        json_ += ",\"trials\":[";
        listing_ = true;
    }

    void Listed(const experiment::ListedTrial& trial) override
    {
        if (anyTrial_) json_ += ',';
        anyTrial_ = true;
        json_ += "{\"number\":";
        json_ += rtl::IntToStr(trial.Number);
        AppendMember(json_, "digit", trial.Digit);
        AppendMember(json_, "heads", trial.Heads);
        json_ += '}';
        if (json_.size() >= kPieceSize) WritePiece();
    }

    void Tallied(const experiment::ExperimentTally& tally) override
    {
        EndTrials();
        AppendMember(json_, "five_heads", tally.FiveHeads);
        AppendMember(json_, "six_heads", tally.SixHeads);
        AppendMember(json_, "six_heads_double_headed", tally.SixHeadsDoubleHeaded);
        AppendMember(json_, "six_heads_normal", tally.SixHeadsNormal);
    }

    // "." whatever the locale: a quotient text with it is a JSON number as
    // it stands ("0", "1", "0.5", "4.6566128752458E-10").
    [[nodiscard]] std::string_view DecimalSeparator() const override { return "."; }

    // Ends the object of a run that succeeded with `quotient`.
    void Ended(std::string_view quotient) override
    {
        json_ += ",\"quotient\":";
        json_ += quotient;
        End();
    }

    // Ends the object of a run that failed with `message`.
    void Failed(std::string_view message)
    {
        EndTrials();
        json_ += ",\"error\":";
        AppendString(json_, message);
        End();
    }

private:
    void EndTrials()
    {
        if (!listing_) return;
        json_ += ']';
        listing_ = false;
    }

    void End()
    {
        json_ += "}\n";
        WritePiece();
    }

    void WritePiece()
    {
        std::fwrite(json_.data(), 1, json_.size(), out_);
        json_.clear();
    }

    std::FILE* out_;
    bool show_;
    bool listing_ = false;
    bool anyTrial_ = false;
    std::string json_;
};

}  // namespace

bool JsonReport::Run(std::string_view countText, bool show)
{
    RunObject object(Out(), countText, show);
    try {
        experiment::RunCoinExperiment(countText, experiment::ShowTrialQuery::Fixed(show), object, Workers());
        return true;
    } catch (...) {
        object.Failed(CurrentErrorText());
        return false;
    }
}

}  // namespace cli
