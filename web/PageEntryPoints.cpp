#include "web/PageEntryPoints.h"

#include "experiment/RandomState.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "web/ChartText.h"
#include "web/PageRun.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kDefaultSeparator[] = ".";
constexpr char kCapacityMessage[] = "Text exceeds memo capacity";

// The parts of a chart that muenz_take_chart hands over.
enum ChartPart : std::int32_t { kChartMarkup, kChartTable, kChartExplanation };

// A run and the memo text it adds to.
struct Run {
    Run(std::string_view countText, bool listed, std::size_t memoCharacters)
        : lines(memoCharacters), run(countText, listed, lines)
    {
    }
    web::MemoText lines;
    web::PageRun run;
    bool done = false;  // Step returned kDone
};

std::string input;
std::string text;
std::string error;
std::unique_ptr<Run> current;
experiment::StretchReading reading;

// The number of characters of a UTF-8 text: the bytes that are no
// continuation bytes.
std::size_t Characters(std::string_view s) noexcept
{
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Runs `step`; an exception ends the run with its error box text. An
// allocation that fails while listing is the memo full, as in the window.
template <typename Step>
std::int32_t Guarded(Step step)
{
    try {
        return static_cast<std::int32_t>(step());
    } catch (const rtl::Exception& e) {
        error = rtl::ErrorBoxText(e.Message());
    } catch (const std::bad_alloc&) {
        error = rtl::ErrorBoxText(kCapacityMessage);
    } catch (...) {
        error = rtl::ErrorBoxText("");
    }
    return static_cast<std::int32_t>(web::StepResult::kFailed);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void muenz_start()
{
    experiment::SeedRandom(experiment::kStartupSeed);
    rtl::FormatSettings.DecimalSeparator = kDefaultSeparator;
}

EMSCRIPTEN_KEEPALIVE char* muenz_input(std::int32_t bytes)
{
    input.resize(static_cast<std::size_t>(bytes < 0 ? 0 : bytes));
    return input.data();
}

EMSCRIPTEN_KEEPALIVE void muenz_set_decimal_separator(std::int32_t bytes)
{
    const std::string_view symbol(input.data(), static_cast<std::size_t>(bytes));
    rtl::FormatSettings.DecimalSeparator = Characters(symbol) == 1 ? std::string(symbol) : kDefaultSeparator;
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_begin_run(std::int32_t bytes, std::int32_t listed, double memoCharacters)
{
    current.reset();
    error.clear();
    return Guarded([&] {
        const std::string_view countText(input.data(), static_cast<std::size_t>(bytes));
        current = std::make_unique<Run>(countText, listed != 0, static_cast<std::size_t>(memoCharacters));
        return web::StepResult::kListed;
    });
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_step()
{
    if (!current) return static_cast<std::int32_t>(web::StepResult::kFailed);
    const std::int32_t result = Guarded([] { return current->run.Step(); });
    current->done = result == static_cast<std::int32_t>(web::StepResult::kDone);
    return result;
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_round_size()
{
    return static_cast<std::int32_t>(current->run.Round().size());
}

EMSCRIPTEN_KEEPALIVE const void* muenz_stretch(std::int32_t index)
{
    return &current->run.Round()[static_cast<std::size_t>(index)];
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_stretch_bytes()
{
    return sizeof(experiment::Stretch);
}

EMSCRIPTEN_KEEPALIVE const void* muenz_read_stretch(const void* stretch)
{
    reading = web::ReadStretch(*static_cast<const experiment::Stretch*>(stretch));
    return &reading;
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_reading_bytes()
{
    return sizeof(experiment::StretchReading);
}

EMSCRIPTEN_KEEPALIVE void* muenz_reading()
{
    return &reading;
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_deliver(std::int32_t index)
{
    return current->run.Deliver(static_cast<std::size_t>(index), reading) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double muenz_progress()
{
    return current ? current->run.Progress() : 1.0;
}

EMSCRIPTEN_KEEPALIVE void muenz_take_lines()
{
    text = current ? current->lines.Take() : std::string();
}

EMSCRIPTEN_KEEPALIVE void muenz_take_error()
{
    text = error;
}

EMSCRIPTEN_KEEPALIVE void muenz_take_chart(std::int32_t part)
{
    text.clear();
    if (!current || !current->done) return;
    const std::vector<experiment::ChartPoint>& points = current->run.Chart().Points();
    const std::string& separator = rtl::FormatSettings.DecimalSeparator;
    try {
        if (part == kChartMarkup) text = web::ChartMarkup(points, separator);
        else if (part == kChartTable) text = web::ChartTableText(points, separator);
        else if (part == kChartExplanation) text = web::ExplanationText(points.back().tally, separator);
    } catch (const std::bad_alloc&) {
        text.clear();
    }
}

EMSCRIPTEN_KEEPALIVE const char* muenz_text()
{
    return text.data();
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_text_length()
{
    return static_cast<std::int32_t>(text.size());
}

}  // extern "C"
