// The coin run of the program against the straightforward loop, unlisted and
// listed into an in-memory list, and unlisted runs on one worker (the
// program's own path) against all the processors this process may use; the
// count of the largest run itself with the fastest draw coding against the
// fastest fill on its own (AVX2 where the processor has it) and against the
// plain C++ fill, each followed by the separate reading; the quotient text by
// integers against FloatToStr of the long double division; at the end the
// ratios of the pairs for each case.

#include "cli/JobCount.h"
#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "experiment/bulk/BulkCount.h"
#include "experiment/bulk/FillChoice.h"
#include "platform/rtl/FloatingPoint.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/TStringList.h"
#include "reference/ReferenceRun.h"
#include "report/LineReport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kDefaultCount = 10000;
constexpr std::int64_t kMillion = 1000000;
constexpr std::int64_t kLargestCount = 2147483647;
constexpr char kStraightforward[] = "Straightforward";
constexpr char kProgram[] = "Program";
constexpr char kAllWorkers[] = "AllWorkers";
constexpr char kFastest[] = "Fastest";
constexpr char kFillThenRead[] = "FillThenRead";
constexpr char kPlainCpp[] = "PlainCpp";

using RunFunction = void (*)(std::string_view, const experiment::ShowTrialQuery&, rtl::TStrings&);

// A line list that keeps nothing, for runs whose evaluation lines do not matter.
class DiscardedLines : public rtl::TStrings {
public:
    void Add(const std::string&) override {}
};

// The program's run, as report lines.
void ProgramRun(std::string_view countText, const experiment::ShowTrialQuery& ShowTrial, rtl::TStrings& lines)
{
    report::LineReport report(lines);
    experiment::RunCoinExperiment(countText, ShowTrial, report);
}

void Unlisted(benchmark::State& state, RunFunction run)
{
    const std::string count = std::to_string(state.range(0));
    DiscardedLines lines;
    for (auto _ : state) run(count, experiment::ShowTrialQuery::Fixed(false), lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void UnlistedOnWorkers(benchmark::State& state, int workers)
{
    const std::string count = std::to_string(state.range(0));
    DiscardedLines lines;
    report::LineReport report(lines);
    for (auto _ : state) experiment::RunCoinExperiment(count, experiment::ShowTrialQuery::Fixed(false), report, workers);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["workers"] = workers;
}

void Listed(benchmark::State& state, RunFunction run)
{
    const std::string count = std::to_string(state.range(0));
    for (auto _ : state) {
        auto lines = std::make_unique<rtl::TStringList>();
        run(count, experiment::ShowTrialQuery::Fixed(true), *lines);
        state.PauseTiming();
        lines.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// CountTrials on the calling thread, from the start-up seed's state, with
// `instructions`: the draw coding and the trial automaton alone.
void Count(benchmark::State& state, experiment::DrawInstructions instructions)
{
    const auto count = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        experiment::SeedRandom(experiment::kStartupSeed);
        benchmark::DoNotOptimize(experiment::CountTrials(count, experiment::ThreadRandomState(), 1,
                                                          experiment::ChooseBlockReader(instructions)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

using QuotientFunction = std::string (*)(const experiment::ExperimentTally&, std::string_view);

// The quotient text as the straightforward run writes it: the compiler's
// long double division, written by FloatToStr.
std::string LongDoubleQuotientText(const experiment::ExperimentTally& tally, std::string_view separator)
{
    return rtl::FloatToStr(static_cast<long double>(tally.SixHeads) / tally.FiveHeads, separator);
}

// One quotient text per iteration, in turn of as many tallies as the argument
// says, their counters drawn up to the largest count.
void Quotient(benchmark::State& state, QuotientFunction text)
{
    std::mt19937 generator(1);
    std::vector<experiment::ExperimentTally> tallies(static_cast<std::size_t>(state.range(0)));
    for (experiment::ExperimentTally& tally : tallies) {
        tally.FiveHeads = std::uniform_int_distribution<std::int32_t>(1, kLargestCount)(generator);
        tally.SixHeads = std::uniform_int_distribution<std::int32_t>(0, tally.FiveHeads)(generator);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text(tallies[i], ","));
        i = (i + 1) % tallies.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void RegisterQuotient()
{
    constexpr std::int64_t kTallies = 4096;
    const std::pair<const char*, QuotientFunction> kinds[] = {{kStraightforward, LongDoubleQuotientText},
                                                              {kProgram, experiment::QuotientText}};
    for (const auto& [kind, text] : kinds) {
        benchmark::RegisterBenchmark((std::string("QuotientText/") + kind).c_str(), Quotient, text)
            ->Arg(kTallies)
            ->Unit(benchmark::kNanosecond);
    }
}

// The unit for a run of `count` trials.
void SetUnit(benchmark::internal::Benchmark* b, std::int64_t count)
{
    if (count == kLargestCount) b->Iterations(1)->Unit(benchmark::kSecond);
    else if (count >= kMillion) b->Unit(benchmark::kMillisecond);
    else b->Unit(benchmark::kMicrosecond);
}

void Register(const std::string& name, void (*body)(benchmark::State&, RunFunction), std::int64_t count)
{
    const std::pair<const char*, RunFunction> kinds[] = {{kStraightforward, experiment::reference::RunCoinExperiment},
                                                         {kProgram, ProgramRun}};
    for (const auto& [kind, run] : kinds) {
        SetUnit(benchmark::RegisterBenchmark((name + "/" + kind).c_str(), body, run)->Arg(count), count);
    }
}

void RegisterCount(std::int64_t count)
{
    const std::pair<const char*, experiment::DrawInstructions> kinds[] = {
        {kPlainCpp, experiment::DrawInstructions::kPlainCpp},
        {kFillThenRead, experiment::DrawInstructions::kFillThenRead},
        {kFastest, experiment::DrawInstructions::kFastest}};
    for (const auto& [kind, instructions] : kinds) {
        SetUnit(benchmark::RegisterBenchmark((std::string("Count/") + kind).c_str(), Count, instructions)->Arg(count),
                count);
    }
}

// Unlisted runs of `count` on all the processors this process may use. Their
// processor time is the benchmark thread's alone, not the workers'.
void RegisterAllWorkers(std::int64_t count)
{
    const std::string name = std::string("Unlisted/") + kAllWorkers;
    SetUnit(benchmark::RegisterBenchmark(name.c_str(), UnlistedOnWorkers, cli::DefaultJobCount())->Arg(count), count);
}

// The console report, and then the ratio straightforward / program of the
// time per run for each case that has both: of the real time, and of the
// processor time, which other processes on a busy machine disturb less. Then
// the ratio of the real time on one worker (the program) to that on all.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Single runs and the mean of repetitions are times; other aggregates are not.
            const bool time = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
            if (!time || run.iterations <= 0) continue;
            const auto iterations = static_cast<double>(run.iterations);
            times_[run.benchmark_name()] = {run.real_accumulated_time / iterations,
                                            run.cpu_accumulated_time / iterations};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ForEachPair(kStraightforward, kProgram,
                    [](const std::string& name, const Seconds& reference, const Seconds& program) {
                        if (program.real <= 0 || program.cpu <= 0) return;
                        std::printf("ratio straightforward / program  %-34s real %6.2f (%.4g s / %.4g s)  cpu %6.2f\n",
                                    name.c_str(), reference.real / program.real, reference.real, program.real,
                                    reference.cpu / program.cpu);
                    });
        ForEachPair(kProgram, kAllWorkers, [](const std::string& name, const Seconds& one, const Seconds& all) {
            if (all.real <= 0) return;
            std::printf("ratio one worker / all workers   %-34s real %6.2f (%.4g s / %.4g s)\n", name.c_str(),
                        one.real / all.real, one.real, all.real);
        });
        for (const char* other : {kFillThenRead, kPlainCpp}) {
            ForEachPair(other, kFastest, [other](const std::string& name, const Seconds& slower, const Seconds& fast) {
                if (fast.real <= 0) return;
                std::printf("ratio %-12s / fastest coding %-34s real %6.2f (%.4g s / %.4g s)\n", other, name.c_str(),
                            slower.real / fast.real, slower.real, fast.real);
            });
        }
    }

private:
    struct Seconds {
        double real;
        double cpu;
    };

    // Calls print(case, first, second) for each case timed as both kinds,
    // "<head>/<first>/<tail>" and "<head>/<second>/<tail>", the case being
    // "<head>/<tail>".
    template <typename Print>
    void ForEachPair(std::string_view first, std::string_view second, Print print) const
    {
        const std::string marker = "/" + std::string(first) + "/";
        for (const auto& [name, times] : times_) {
            const auto at = name.find(marker);
            if (at == std::string::npos) continue;
            const std::string head = name.substr(0, at);
            const std::string tail = name.substr(at + marker.size());
            const auto other = times_.find(head + "/" + std::string(second) + "/" + tail);
            if (other != times_.end()) print(head + "/" + tail, times, other->second);
        }
    }

    std::map<std::string, Seconds> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    for (const std::int64_t count : {kDefaultCount, kMillion, kLargestCount}) {
        Register("Unlisted", Unlisted, count);
        RegisterAllWorkers(count);
    }
    RegisterCount(kLargestCount);
    for (const std::int64_t count : {kDefaultCount, kMillion}) Register("Listed", Listed, count);
    RegisterQuotient();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
