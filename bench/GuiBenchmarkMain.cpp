// The window benchmarks run headless unless a platform is named, in the
// program's own start-up order: the floating-point unit, the generator's
// seed, then the application object.

#include "experiment/RandomState.h"
#include "platform/gui/TApplication.h"
#include "platform/rtl/FloatingPoint.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    gui::TApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
