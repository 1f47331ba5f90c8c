// Listed runs into the window's memo, headless: the time from the click on
// the start button until the memo shows the run's last line, that is until
// the queued end of the append batch has laid the text out, scrolled the
// caret into view and the memo has painted.
//
//   build/bench/bench/memo_benchmark

#include "experiment/RandomState.h"
#include "platform/gui/TButton.h"
#include "platform/gui/TCheckBox.h"
#include "platform/gui/TEdit.h"
#include "platform/gui/TMemo.h"
#include "ui/Form.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// True when the memo's viewport shows the last line of its text.
bool ShowsLastLine(const gui::TMemo& memo)
{
    QTextCursor last(memo.document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::PreviousCharacter);
    return memo.viewport()->rect().contains(memo.cursorRect(last));
}

void BM_ListedRunIntoMemo(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("window not exposed");
    form->Edit1->setText(QString::number(count));
    form->CheckBox1->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        form->Memo1->clear();
        QCoreApplication::processEvents();
        experiment::SeedRandom(experiment::kStartupSeed);
        state.ResumeTiming();

        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCoreApplication::processEvents();
        form->Memo1->viewport()->repaint();
    }
    if (!ShowsLastLine(*form->Memo1)) state.SkipWithError("the last line is not in view");
    state.counters["lines"] = form->Memo1->toPlainText().count(u'\n');
}
BENCHMARK(BM_ListedRunIntoMemo)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListedRunIntoMemo)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
