#pragma once

#include "experiment/bulk/FillChoice.h"

// Every choice of the instructions that draw, with its name for the failure
// messages: together they reach every fill and every block reader that this
// processor and this build ship.
struct NamedInstructions {
    experiment::DrawInstructions instructions;
    const char* name;
};
inline constexpr NamedInstructions kEveryDrawInstructions[] = {
    {experiment::DrawInstructions::kFastest, "fastest"},
    {experiment::DrawInstructions::kFillThenRead, "fill then read"},
    {experiment::DrawInstructions::kPlainCpp, "plain C++"},
};
