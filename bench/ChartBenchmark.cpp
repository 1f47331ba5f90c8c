// The page's run with its chart, on the calling thread alone (every stretch
// read in order), against the same unlisted run without a chart in one piece
// (the window's run): what taking the chart's points and sharing the run out
// in stretches cost together.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/FloatingPoint.h"
#include "platform/rtl/TStrings.h"
#include "report/LineReport.h"
#include "web/PageRun.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t kDefaultCount = 10000;
constexpr std::int64_t kMillion = 1000000;
constexpr std::int64_t kLargestCount = 2147483647;

// A line list that keeps nothing.
class DiscardedLines : public rtl::TStrings {
public:
    void Add(const std::string&) override {}
};

void WithoutChart(benchmark::State& state)
{
    const std::string count = std::to_string(state.range(0));
    DiscardedLines lines;
    report::LineReport report(lines);
    for (auto _ : state) experiment::RunCoinExperiment(count, experiment::ShowTrialQuery::Fixed(false), report);
}

void WithChart(benchmark::State& state)
{
    const std::string count = std::to_string(state.range(0));
    for (auto _ : state) {
        web::MemoText lines(0);
        web::PageRun run(count, false, lines);
        for (web::StepResult result = run.Step(); result != web::StepResult::kDone; result = run.Step()) {
            for (std::size_t i = 0; i < run.Round().size(); ++i) {
                static_cast<void>(run.Deliver(i, experiment::ReadStretch(run.Round()[i])));
            }
        }
        benchmark::DoNotOptimize(run.Chart().Points().back());
    }
}

void Counts(benchmark::internal::Benchmark* b)
{
    b->Arg(kDefaultCount)->Arg(kMillion)->Arg(kLargestCount)->Unit(benchmark::kMillisecond);
}

BENCHMARK(WithoutChart)->Apply(Counts);
BENCHMARK(WithChart)->Apply(Counts);

}  // namespace

int main(int argc, char** argv)
{
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
