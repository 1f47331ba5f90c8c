// Process start to the main window shown. Each iteration starts this
// program again as a child, which goes through the program's start-up
// (floating-point unit, seed, application object, the form read from its
// description) and, once the shown window is exposed and painted, writes a
// line to its standard output; the time runs from the spawn to that line.
//
//   build/bench/bench/startup_benchmark
//
// Headless by default; under a display set QT_QPA_PLATFORM=xcb to measure
// a real X window (for example with xvfb-run).

#include "experiment/RandomState.h"
#include "platform/gui/TApplication.h"
#include "platform/rtl/FloatingPoint.h"
#include "ui/Form.h"

#include <QApplication>
#include <QByteArray>
#include <QTest>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

constexpr char kChildArgument[] = "--startup-child";
constexpr char kShownLine[] = "shown\n";

// The child: the entry function's start-up, then a report once the window
// is on screen.
int StartUpAndReport(int argc, char** argv)
{
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    gui::TApplication application(argc, argv);
    gui::Application->Initialize();
    gui::Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) return 1;
    Form1->repaint();
    return std::fputs(kShownLine, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

void BM_ProcessStartToWindowShown(benchmark::State& state)
{
    char self[] = "/proc/self/exe";
    char child[sizeof kChildArgument];
    std::memcpy(child, kChildArgument, sizeof kChildArgument);
    char* arguments[] = {self, child, nullptr};
    for (auto _ : state) {
        int output[2];
        if (pipe(output) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, self, &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        char line[sizeof kShownLine] = {};
        const ssize_t got = spawned == 0 ? read(output[0], line, sizeof line - 1) : -1;

        state.PauseTiming();
        close(output[0]);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        if (got <= 0 || std::strcmp(line, kShownLine) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the child did not show its window");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessStartToWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], kChildArgument) == 0) return StartUpAndReport(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
