#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace experiment {

// The yes/no query whether a trial is listed. A run asks it exactly once per
// trial, after that trial's draws and before the next trial's first draw.
//
// A caller whose answer cannot change during a run (the window processes no
// input meanwhile) says so with Fixed; the run may then skip the per-trial
// question, which has no effect a caller could see. A caller whose answer may
// differ from trial to trial passes a function, which is asked every time.
class ShowTrialQuery {
public:
    // Asks `ask` once per trial; `ask` may throw, and the run ends there.
    explicit ShowTrialQuery(std::function<bool()> ask) : ask_(std::move(ask)) {}

    // The same answer for every trial of the run.
    [[nodiscard]] static ShowTrialQuery Fixed(bool answer)
    {
        return ShowTrialQuery(answer);
    }

    // The answer for the current trial.
    [[nodiscard]] bool operator()() const { return fixed_ ? *fixed_ : ask_(); }

    // The answer for every trial when it is fixed, else nothing.
    [[nodiscard]] std::optional<bool> FixedAnswer() const noexcept { return fixed_; }

private:
    explicit ShowTrialQuery(bool answer) : fixed_(answer) {}

    std::optional<bool> fixed_;
    std::function<bool()> ask_;
};

}  // namespace experiment
