#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace experiment {

// The yes/no query whether a trial is listed. A run asks it exactly once per
// trial, after that trial's draws and before the next trial's first draw.
//
// A caller whose answer cannot change during a run (the window processes no
// input meanwhile) says so with Fixed; the run then skips the per-trial
// question, which has no effect a caller could see. A caller whose answer may
// differ from trial to trial passes a function, which is asked every time.
//
// The query also picks how a run counts: Fixed(false) (ListsNone) is what
// lets a run count its trials in bulk, on worker threads where it has them,
// instead of one by one. The tally and the draws are the same either way;
// only the time differs. A function that answers no to every trial is asked
// every time, and its run counts one trial after the other.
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

    // Whether the query is Fixed(false): no trial is listed and nothing is
    // asked, so the run may count in bulk.
    [[nodiscard]] bool ListsNone() const noexcept { return fixed_ == false; }

private:
    explicit ShowTrialQuery(bool answer) : fixed_(answer) {}

    std::optional<bool> fixed_;
    std::function<bool()> ask_;
};

}  // namespace experiment
