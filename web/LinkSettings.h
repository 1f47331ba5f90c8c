#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The settings that a link to the page sets up a run with, in its address:
// ?anzahl=10000&liste=1&startwert=7, the count text for the edit box, the
// check box that lists each trial, and the start value of the sequence. The
// keys and the texts of the check box's two states are defined here once;
// the page's script builds a link with them and hands what an address
// gives to ReadLinkSettings.

namespace web {

inline constexpr std::string_view kCountKey = "anzahl";
inline constexpr std::string_view kListedKey = "liste";
inline constexpr std::string_view kStartValueKey = "startwert";
inline constexpr std::string_view kListedText = "1";
inline constexpr std::string_view kUnlistedText = "0";

// The texts that an address gives for the three keys, nothing for a key it
// leaves out.
struct LinkTexts {
    std::optional<std::string_view> Count;
    std::optional<std::string_view> Listed;
    std::optional<std::string_view> StartValue;
};

// What the page takes of them, and the note on what it ignores.
struct LinkSettings {
    bool CountTaken = false;                 // the count text goes into the edit box as it stands
    std::optional<bool> Listed;              // the check box's state
    std::optional<std::uint32_t> StartValue; // the start value of the sequence
    std::string Note;                        // one German sentence per setting ignored, joined by blanks
};

// The most characters (code points) of a text that a note quotes: a longer
// one is quoted by as many and "…".
inline constexpr std::size_t kMostQuotedCharacters = 40;

// The settings of `texts`. A count is taken when it is a plain count: one to
// ten decimal digits, no sign, no blank, from 0 to the largest count a run
// takes (2147483647). The listing is taken for kListedText and
// kUnlistedText alone. A start value is taken as
// experiment::ParseStartValue takes it. A key that is missing is no fault;
// each one given and not taken gets its sentence in the note, which names
// the key, its text (quoted as NoStartValueNote quotes it) and what it
// takes, in the order count, listing, start value. Raises nothing but std::bad_alloc; does not depend on the locale,
// the format settings or the thread.
[[nodiscard]] LinkSettings ReadLinkSettings(const LinkTexts& texts);

// The note on a start value's text that is none, as the page's restart
// shows it: the text, its first kMostQuotedCharacters characters and "…"
// for a longer one, and the range of start values. Raises nothing but
// std::bad_alloc; does not depend on the locale, the format settings or the
// thread.
[[nodiscard]] std::string NoStartValueNote(std::string_view text);

}  // namespace web
