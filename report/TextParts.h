#pragma once

#include "experiment/ExperimentTally.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The small parts that the texts of a run are composed of, for the
// explanation's paragraphs and for the markup of the page's chart and tree:
// the patterns of the text table filled, markup, frequencies.
// None of them depends on the locale, the format settings or the thread.

namespace report {

// Appends `parts` to `out`, one after the other.
void Append(std::string& out, std::initializer_list<std::string_view> parts);

// `pattern` with each "{n}" in it, n a decimal index below values.size(),
// replaced by values[n]; every other character, a brace too, stands as it
// is. The patterns of a text table (Texts.h) are filled so: ("Warum {0}?",
// {"73/82"}) gives "Warum 73/82?".
[[nodiscard]] std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values);

// A coordinate in markup: `coordinate` to one decimal as FixedToStr writes
// it, with "." as the separator whatever the reader's.
[[nodiscard]] std::string At(double coordinate);

// `text` for markup: "&", "<" and ">" as references, every other byte as it
// stands.
[[nodiscard]] std::string Escaped(std::string_view text);

// The frequency SixHeads / FiveHeads of `tally` as the nearest double.
// tally.FiveHeads must be 1 or more.
[[nodiscard]] double Frequency(const experiment::ExperimentTally& tally) noexcept;

// The standard error sqrt(p (1 - p) / fiveHeads) of the frequency of
// `fiveHeads` trials (1 or more) about p, the chance of a sixth heads after
// five (kSixAfterFive): how far such a frequency typically lies from p.
[[nodiscard]] double StandardError(std::int32_t fiveHeads) noexcept;

// "1184/1323 ≈ 0,8949": `part` of `whole` trials as the fraction of their
// counts, unreduced, then its value to four decimals (DecimalText, exact),
// written with `decimalSeparator`. `part` must be 0 or more, `whole` 1 or
// more.
[[nodiscard]] std::string FrequencyText(std::int32_t part, std::int32_t whole, std::string_view decimalSeparator);

}  // namespace report
