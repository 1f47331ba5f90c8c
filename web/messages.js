// The kinds of message between the page and its workers, the one list that
// page.js and worker.js both use, and how long a worker that holds work may
// stay silent before it counts as lost.
//
//   page to any worker     hello                     answered by ready
//   page to runner         hello {state, link}       the generator's state; the settings of the page's
//                                                    address {count, listed, startValue} until one took them
//                          separator {symbol}        the browser's decimal symbol
//                          run {number, countText, listed, memoLength}
//                          chartView {width, fontSize, wholeAxis}  answered by chart, unless a run goes on
//                          helper {id, port}         a helper's port, once it is ready
//                          helperLost {id}           that helper has ended
//                          ping                      answered by pong, between the runner's tasks
//                          abandon {number}          drop run `number`, going or over, answered by abandoned
//                          restart {text}            the sequence anew from the start value of `text`,
//                                                    after the runs before, answered by restarted
//   page to helper         runner {port}             the runner's port
//   runner to page         ready {state, widestTrialLines, startStatus, link}  the generator's state; the
//                                                    memo's tab stops; from which start value the next run
//                                                    draws; what the core took of the address {taken, note}
//                          progress {lines, share}
//                          end {lines, error, chart, tree, record, announcement, state, startStatus}
//                          pong
//                          abandoned {number, state, startStatus}  run `number` dropped; the generator's state
//                                                    as before it
//                          restarted {started, note, state, startStatus}  whether the text was a start value
//                          helperSilent {id}         that helper holds stretches and has gone silent
//                          chart {markup}            the chart drawn for the view
//   runner to helper       stretch {round, index, stretch}  read it
//   helper to runner       reading {round, index, reading}
//   page to pool worker    hello, separator          as to the runner
//                          poolFiles {files, view}   pool the Files, answered by pool
//                          poolClear {view}          empty the pool, answered by pool
//                          poolView {view}           the class's chart for the view {width, fontSize}, answered by pool
//   pool worker to page    pool {answers, status, rows, totals, faults, pooled, chart, tree, csv}
//                                                    the pool's texts after the message of kind `answers`
const Message = Object.freeze({
    hello: "hello",
    ready: "ready",
    separator: "separator",
    run: "run",
    chartView: "chartView",
    chart: "chart",
    helper: "helper",
    helperLost: "helperLost",
    ping: "ping",
    abandon: "abandon",
    abandoned: "abandoned",
    restart: "restart",
    restarted: "restarted",
    runner: "runner",
    progress: "progress",
    end: "end",
    pong: "pong",
    helperSilent: "helperSilent",
    stretch: "stretch",
    reading: "reading",
    poolFiles: "poolFiles",
    poolClear: "poolClear",
    poolView: "poolView",
    pool: "pool",
});

// The decimal symbol of the browser's language, which the page hands each
// worker that writes numbers (Message.separator); the core decides what it
// makes of it.
function decimalSymbol() {
    try {
        const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
        return parts.find((p) => p.type === "decimal")?.value ?? "";
    } catch {
        return "";
    }
}

// A worker that holds work and sends nothing for kSilentMs counts as lost:
// the page watches the runner during a run, which answers its pings
// between tasks, and the runner watches each helper that holds stretches,
// which sends a reading after each. The longest task between two messages
// is a stretch's reading: at most 55 ms in Chromium on a desktop core with
// all eight cores busy, then the end of the largest run's report (31 ms)
// and a listed step of 4096 trials (26 ms). A phone ten times slower
// answers within 0.6 s; kSilentMs is eight times that, for a browser that
// stops its workers to collect garbage or a machine busier still.
const kSilentMs = 5000;

// Every kWatchMs `tick` gets the time that has passed since the tick before,
// as the silence of the workers watched. A tick that comes later than
// 4 kWatchMs counts for nothing: the watching thread was busy (or its tab in
// the background), and the messages that waited behind it have not been
// handled yet. Returns the function that ends the watch.
const kWatchMs = 250;
function watchSilence(tick) {
    let last = performance.now();
    const timer = setInterval(() => {
        const now = performance.now();
        const passed = now - last;
        last = now;
        tick(passed <= 4 * kWatchMs ? passed : 0);
    }, kWatchMs);
    return () => clearInterval(timer);
}
