// A count text of 10 MiB in the window's edit box, headless: the time from
// the click on the start button until the error box is up (shown, and the
// event loop has run once with it up).
//
//   build/bench/bench/error_box_benchmark

#include "platform/gui/TButton.h"
#include "platform/gui/TEdit.h"
#include "ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype kHugeText = 10 * 1024 * 1024;
constexpr int kPollMilliseconds = 1;

void BM_HugeCountTextToErrorBox(benchmark::State& state)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("window not exposed");
    form->Edit1->setText(QString(kHugeText, '7'));
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    qint64 boxUp = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        boxUp = clock.nsecsElapsed();
        box->button(QMessageBox::Ok)->click();
    });
    for (auto _ : state) {
        boxUp = -1;
        form->Edit1->setFocus();  // as after pasting: the click takes the focus away
        QCoreApplication::processEvents();
        poll.start(kPollMilliseconds);
        clock.start();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        poll.stop();
        if (boxUp < 0) state.SkipWithError("no error box");
        state.SetIterationTime(static_cast<double>(boxUp) * 1e-9);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HugeCountTextToErrorBox)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
