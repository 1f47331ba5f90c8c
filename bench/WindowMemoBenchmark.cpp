// window_memo_benchmark: the Windows window's memo under listed runs, in the
// real form. For each count, the memo is emptied and a run with the check
// box ticked is timed from the button's press until the memo has laid out
// and painted its text: the press's message handled (the run with its
// appends, then the one insertion into the text box) and the memo's paint.
// Beside it, the same run into a plain line list in memory, which is what
// the run costs without the memo. Run it under Wine on a display
// (scripts/bench-windows); it prints one line per count: the count, the
// memo's length in UTF-16 units, the seconds with the memo, the seconds into
// the line list.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/gui/TApplication.h"
#include "platform/gui/TButton.h"
#include "platform/gui/TCheckBox.h"
#include "platform/gui/TEdit.h"
#include "platform/gui/TMemo.h"
#include "platform/rtl/FloatingPoint.h"
#include "platform/rtl/TStringList.h"
#include "report/LineReport.h"
#include "ui/Form.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kCounts[] = {1000, 10000, 100000, 1000000};

void ProcessPendingMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    gui::TApplication application(argc, argv);
    gui::Application->CreateForm(Form1);
    Form1->Show(SW_SHOWNORMAL);
    ProcessPendingMessages();
    SendMessageW(Form1->CheckBox1->Handle(), BM_SETCHECK, BST_CHECKED, 0);
    std::printf("count\tmemo characters\tseconds with the memo\tseconds into a line list\n");
    for (const int count : kCounts) {
        SetWindowTextW(Form1->Memo1->Handle(), L"");
        SetWindowTextW(Form1->Edit1->Handle(), std::to_wstring(count).c_str());
        ProcessPendingMessages();
        const auto start = std::chrono::steady_clock::now();
        SendMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0);
        UpdateWindow(Form1->Memo1->Handle());
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        rtl::TStringList lines;
        report::LineReport report(lines);
        const auto listStart = std::chrono::steady_clock::now();
        experiment::RunCoinExperiment(std::to_string(count), experiment::ShowTrialQuery::Fixed(true), report);
        const std::chrono::duration<double> listSeconds = std::chrono::steady_clock::now() - listStart;
        std::printf("%d\t%d\t%.3f\t%.3f\n", count, GetWindowTextLengthW(Form1->Memo1->Handle()), seconds.count(),
                    listSeconds.count());
        std::fflush(stdout);
        ProcessPendingMessages();
    }
    return 0;
}
