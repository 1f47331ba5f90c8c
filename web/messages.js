// The kinds of message between the page and its workers, the one list that
// page.js and worker.js both use.
//
//   page to any worker     hello                     answered by ready
//   page to runner         separator {symbol}        the browser's decimal symbol
//                          run {countText, listed, memoLength}
//                          chartView {width, fontSize, wholeAxis}  answered by chart, unless a run goes on
//                          helper {id, port}         a helper's port, once it is ready
//                          helperLost {id}           that helper has ended
//   page to helper         runner {port}             the runner's port
//   runner to page         ready {state, widestTrialLines}  the generator's state; the memo's tab stops
//                          progress {lines, share}
//                          end {lines, error, chart, tree, record, announcement, state}
//                          chart {markup}            the chart drawn for the view
//   runner to helper       stretch {round, index, stretch}  read it
//   helper to runner       reading {round, index, reading}
const Message = Object.freeze({
    hello: "hello",
    ready: "ready",
    separator: "separator",
    run: "run",
    chartView: "chartView",
    chart: "chart",
    helper: "helper",
    helperLost: "helperLost",
    runner: "runner",
    progress: "progress",
    end: "end",
    stretch: "stretch",
    reading: "reading",
});
