/*
 * Turns the raw texts of a link's address into settings and composes the German sentences for what
 * it rejects. ReadLinkSettings tests each given text on its own, so one rejected setting leaves
 * the others in force. Rejected texts pass through Quoted before report::Filled puts them into a
 * sentence, and AddSentence collects the sentences in the order of the tests. No state outlives a
 * call.
 */
#include "web/LinkSettings.h"

#include "experiment/StartValue.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace web {

namespace {

constexpr std::int32_t kLargestCount = std::numeric_limits<std::int32_t>::max();

// Whether `text` is decimal digits alone, as many as kLargestCount has at
// the most, of a value up to it.
bool IsPlainCount(std::string_view text) noexcept
{
    // digits10 is 9, the digits that always fit, so the largest value itself needs one more.
    constexpr std::size_t kMostDigits = std::numeric_limits<std::int32_t>::digits10 + 1;
    static_assert(kMostDigits == std::string_view("2147483647").size());
    if (text.empty() || text.size() > kMostDigits) return false;
    // from_chars alone would accept a leading minus, so "-5" has to fail here.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::int32_t count = 0;
    // Ten digits can still be too large: "2147483648" passes the checks above and gives an
    // out-of-range error here.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc{} && end == text.data() + text.size();
}

// `text` as a note quotes it: its first kMostQuotedCharacters characters,
// and "…" when it has more.
std::string Quoted(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
        // Cutting only before such a start never splits a character.
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // The count is compared before it grows, so the 41st start triggers the cut, and a text of
        // exactly 40 characters stays whole.
        if (starts && characters++ == kMostQuotedCharacters) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

void AddSentence(std::string& note, const std::string& sentence)
{
    if (!note.empty()) note += ' ';
    note += sentence;
}

}  // namespace

LinkSettings ReadLinkSettings(const LinkTexts& texts)
{
    const report::PageTexts& page = report::kGerman.Page;
    LinkSettings settings;
    if (texts.Count) {
        settings.CountTaken = IsPlainCount(*texts.Count);
        if (!settings.CountTaken) {
            AddSentence(settings.Note,
                        report::Filled(page.LinkCount, {kCountKey, Quoted(*texts.Count), std::to_string(kLargestCount)}));
        }
    }
    if (texts.Listed) {
        if (*texts.Listed == kListedText) settings.Listed = true;
        else if (*texts.Listed == kUnlistedText) settings.Listed = false;
        else AddSentence(settings.Note, report::Filled(page.LinkListed, {kListedKey, Quoted(*texts.Listed)}));
    }
    if (texts.StartValue) {
        settings.StartValue = experiment::ParseStartValue(*texts.StartValue);
        if (!settings.StartValue) {
            AddSentence(settings.Note, report::Filled(page.LinkStartValue,
                                                      {kStartValueKey, Quoted(*texts.StartValue),
                                                       std::to_string(experiment::kLargestStartValue)}));
        }
    }
    return settings;
}

std::string NoStartValueNote(std::string_view text)
{
    return report::Filled(report::kGerman.Page.NoStartValue,
                          {Quoted(text), std::to_string(experiment::kLargestStartValue)});
}

}  // namespace web
