#pragma once

#include "experiment/ExperimentTally.h"
#include "experiment/RunReceiver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The JSON record of a run, one object on a line of its own (JSON Lines):
//
//   {"count_text":"10","count":10,"trials":[{"number":1,"digit":9,"heads":0},...],
//    "five_heads":1,"six_heads":1,"six_heads_double_headed":1,"six_heads_normal":0,"quotient":1,"seed":1}
//
// count_text is the count text as it stands; count the count as parsed and
// the four counters numbers, present once the count text parsed; trials, in
// a listed run whose count text parsed, its trials in order: number, coin
// digit (0 the double-headed coin) and heads in a row (6 for the
// double-headed coin, else the heads before the first tails); quotient, in a
// run that succeeded, a number written with the report's 15 significant
// digits and "."; error, in a run that failed instead of quotient, the
// message as the error box writes it; seed, last, the start value of the
// sequence of runs the run drew from (experiment/StartValue.h). Strings are escaped as JSON requires
// (quote, backslash, control characters), and U+2028 and U+2029 as well, so
// that a line is also JavaScript; a byte sequence of the count text that is
// no UTF-8 is written as U+FFFD.

namespace report {

// The record of one run, built as the run tells it and handed on piece by
// piece, so that a long listing needs no more memory than a short one. It
// ends with Ended, when the run succeeded, or with Failed.
class JsonRecord final : public experiment::RunReceiver {
public:
    // The record of a run of `countText` in a sequence that started from
    // `startValue`, its trials listed when `listed`; `write` receives the record's text in order, in pieces of about 64 KiB
    // while trials are listed and the rest, up to its "\n", at the end.
    JsonRecord(std::string_view countText, std::uint32_t startValue, bool listed,
               std::function<void(std::string_view)> write);

    void Counted(std::int32_t count) override;
    void Listed(const experiment::ListedTrial& trial) override;
    void Tallied(const experiment::ExperimentTally& tally) override;
    // "." whatever the locale: a quotient text with it is a JSON number as
    // it stands ("0", "1", "0.5", "4.6566128752458E-10").
    [[nodiscard]] std::string_view DecimalSeparator() const override;
    void Ended(std::string_view quotient) override;

    // Ends the record of a run that failed with `message` (the error box
    // text), instead of Ended.
    void Failed(std::string_view message);

private:
    void EndTrials();
    void End();
    void WritePiece();

    std::function<void(std::string_view)> write_;
    std::uint32_t startValue_;
    bool listed_;
    bool listing_ = false;
    bool anyTrial_ = false;
    std::string json_;
};

}  // namespace report
