// Workers that fail or fall silent in the middle of the largest run,
// through real errors thrown inside them and close() called in them (over
// the DevTools protocol), and runs stopped with real clicks and keys: the
// page ends the run with the command line's report, or, where the runner
// itself was lost or the run stopped, with the generator as before that run.
//
//   node fault_test.mjs GROUP PAGE CLI
import assert from "node:assert/strict";
import { exitUnlessRunnable } from "./runnable.mjs";

const [group, pageFile, cli] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const { browserName, cliReport, finishRun, launch, memoText, open, pageUrl, run, setListed, typeCount } =
    await import("./harness.mjs");

const hidden = (count) => ({ count, listed: false });
const listed = (count) => ({ count, listed: true });
const kLargest = hidden("2147483647");

// The page's `count` workers, once the runner has all its helpers: the
// runner, and the helpers, which have none of their own.
async function workers(page, count) {
    for (;;) {
        const all = page.workers();
        const helperCounts = await Promise.all(
            all.map((w) => w.evaluate(() => (typeof helpers === "undefined" ? -1 : helpers.size))));
        const runner = helperCounts.indexOf(count - 1);
        if (all.length === count && (count === 1 || runner >= 0)) {
            return { runner: all[Math.max(runner, 0)], helpers: all.filter((_, i) => i !== Math.max(runner, 0)) };
        }
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// Starts `r` with real input and waits until the run is `share` done.
async function startAndWait(page, r, share) {
    await typeCount(page, r.count);
    await setListed(page, r.listed);
    await page.click("#Button1");
    await page.waitForFunction((s) => document.getElementById("Progress").value >= s, { polling: 10 }, share);
}

// An error thrown in the worker outside any handler: what an exhausted
// memory or a fault of the core does to it.
const fail = (worker) => worker.evaluate(() => { setTimeout(() => { throw new Error("failed in a test"); }); });

// The worker ends itself without an error: what a browser that ends a
// worker, or a bug that closes it, leaves the page to find out.
const close = (worker) => worker.evaluate(() => { setTimeout(() => self.close()); });

// How long a worker that holds work may stay silent (web/messages.js), and
// the margin for a busy machine within which the page must have noticed.
const kSilentMs = 5000;
const kNoticedMs = kSilentMs + 5000;

const kLost = "Der Versuch wurde abgebrochen, weil sein Worker beendet wurde. " +
    "Der Zufallsgenerator steht wieder wie vor dem Versuch.";
const kStopped = "Der Versuch wurde abgebrochen. Der nächste Versuch zieht weiter, als hätte es ihn nie gegeben.";

// A helper fails (`end` is fail) or closes itself (close) in the middle of
// the largest run: its stretches go to the others (those of a silent one
// once the runner has found it silent), the report is the command line's,
// and the next run goes on from the right state.
async function helperLost(end) {
    const runs = [kLargest, listed("20")];
    const expected = await cliReport(cli, runs);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 3));
        const { helpers } = await workers(page, 3);
        assert.equal(helpers.length, 2);
        await startAndWait(page, kLargest, 0.2);
        await end(helpers[0]);
        assert.equal(await finishRun(page, { timeout: 300000 }), null);
        assert.equal(await run(page, runs[1]), null);
        assert.equal(await memoText(page), expected.lines);
        assert.equal(await page.$eval("#Button1", (b) => b.disabled), false);
    } finally {
        await browser.close();
    }
}

// The chart's legend: the names of its runs, newest first, and its total.
const chartLegend = (page) => page.evaluate(() => ({
    shown: !document.getElementById("ChartSection").hidden,
    runs: [...document.querySelectorAll("#Chart .legend-run")].map((t) => t.textContent),
    total: document.getElementById("ChartTotalLabel")?.textContent ?? null,
}));

// The runner fails or closes itself in the middle of `lost` (the largest
// run unless given; a listed run as soon as its first lines stand in the
// memo, before the runner, which lists far ahead of the page, has ended
// it): the error box says so (within `noticedMs` of its end),
// the lines that a listed run put in the memo go again, the chart of the
// runs before, which went with the runner, is hidden, and a new runner goes
// on from the state before that run, as if it had not been started.
async function runnerLost(end, noticedMs, lost = kLargest) {
    const after = [hidden("1000000"), listed("20")];
    const expected = await cliReport(cli, [hidden("10000"), ...after]);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 2));
        assert.equal(await run(page, hidden("10000")), null);
        const { runner } = await workers(page, 2);
        await startAndWait(page, lost, lost.listed ? 0.004 : 0.2);
        const ended = Date.now();
        await end(runner);
        const text = await finishRun(page, { timeout: noticedMs });
        console.log(`the runner's loss noticed after ${Date.now() - ended} ms`);
        assert.equal(text, kLost);
        assert.equal(await page.$eval("#RunStatus", (s) => s.textContent), kLost);
        assert.equal((await chartLegend(page)).shown, false);
        await page.waitForFunction(() => document.body.dataset.state === "ready");
        for (const r of after) assert.equal(await run(page, r), null);
        assert.equal(await memoText(page), expected.lines);
        assert.deepEqual(await chartLegend(page), { shown: true, runs: ["20", "1000000"], total: "alle zusammen 1000020" });
    } finally {
        await browser.close();
    }
}

// Installs a watch on the next click of Abbrechen: the page's `stopMs`
// then holds the time from that click until Button1 takes clicks again.
function watchStop(page) {
    return page.evaluate(() => {
        const button = document.getElementById("Button1");
        document.getElementById("StopRun").addEventListener("click", () => {
            const clicked = performance.now();
            new MutationObserver((_, observer) => {
                if (button.disabled) return;
                window.stopMs = performance.now() - clicked;
                observer.disconnect();
            }).observe(button, { attributes: true });
        }, { capture: true, once: true });
    });
}

// The largest run stopped with Abbrechen, and a listed run stopped with
// Escape when the first of its 10^6 lines stand in the memo (a runner on a
// busy machine lists far ahead of the page, and 10^5 lines can all be
// drawn before the key comes), leave nothing: the status line says so,
// the memo is as before, no csv record is kept, and the runs after them
// give the command line's report of the runs without them. The time the
// stop takes is printed.
async function stopRuns() {
    const before = hidden("10000");
    const after = [hidden("1000000"), listed("20")];
    const expected = await cliReport(cli, [before, ...after]);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 2));
        assert.equal(await run(page, before), null);
        const memoBefore = await memoText(page);
        const csvBefore = await page.$eval("#SaveCsv", (b) => b.disabled);

        await startAndWait(page, kLargest, 0.1);
        await page.waitForSelector("#StopRun:not([hidden])");
        await watchStop(page);
        await page.click("#StopRun");
        assert.equal(await finishRun(page, { timeout: 10000 }), null);
        const stopMs = await page.evaluate(() => window.stopMs);
        console.log(`${browserName}: the largest run stopped in ${stopMs.toFixed(1)} ms`);
        assert.ok(stopMs < 2000);
        assert.equal(await page.$eval("#RunStatus", (s) => s.textContent), kStopped);
        assert.equal(await page.$eval("#StopRun", (b) => b.hidden), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), "Button1");
        assert.equal(await memoText(page), memoBefore);

        await startAndWait(page, listed("1000000"), 0.02);
        await page.keyboard.press("Escape");
        assert.equal(await finishRun(page, { timeout: 10000 }), null);
        assert.equal(await page.$eval("#RunStatus", (s) => s.textContent), kStopped);
        assert.equal(await memoText(page), memoBefore);
        assert.equal(await page.$eval("#SaveCsv", (b) => b.disabled), csvBefore);

        for (const r of after) assert.equal(await run(page, r), null);
        assert.equal(await memoText(page), expected.lines);
    } finally {
        await browser.close();
    }
}

// Three runs, the largest run stopped with Abbrechen while the runner and
// its helper read its rounds, a listed run stopped with Escape, and a fourth run: the
// chart's legend names the four runs, newest first, with their total, as
// the runner kept them through the stops.
async function stopKeepsTheChart() {
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 2));
        for (const count of ["1000", "2000", "3000"]) assert.equal(await run(page, hidden(count)), null);
        // Escape stops a run from its start, before the button shows.
        const stops = [
            [kLargest, async () => {
                await page.waitForSelector("#StopRun:not([hidden])");
                await page.click("#StopRun");
            }],
            [listed("1000000"), () => page.keyboard.press("Escape")],
        ];
        for (const [r, stop] of stops) {
            await startAndWait(page, r, 0.02);
            await stop();
            assert.equal(await finishRun(page, { timeout: 10000 }), null, r.count);
            assert.equal(await page.$eval("#RunStatus", (s) => s.textContent), kStopped, r.count);
        }
        assert.equal(await run(page, hidden("4000")), null);
        assert.deepEqual(await chartLegend(page),
            { shown: true, runs: ["4000", "3000", "2000", "1000"], total: "alle zusammen 10000" });
    } finally {
        await browser.close();
    }
}

// The largest run stopped with Abbrechen while its runner is held up in one
// task for three seconds (less than kSilentMs): the page waits a second for
// its answer, then ends the workers, and the run is stopped all the same;
// the chart, whose runs went with the runner, is hidden until the next run,
// and the runs after it give the command line's report without it.
async function stopOfABusyRunner() {
    const before = hidden("10000");
    const after = [hidden("1000000"), listed("20")];
    const expected = await cliReport(cli, [before, ...after]);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 2));
        assert.equal(await run(page, before), null);
        const { runner } = await workers(page, 2);
        await startAndWait(page, kLargest, 0.05);
        await page.waitForSelector("#StopRun:not([hidden])");
        // The protocol answers only once the runner is free again: the
        // click comes while it is held up.
        const held = runner.evaluate(() => {
            const end = performance.now() + 3000;
            while (performance.now() < end);
        });
        await new Promise((resolve) => setTimeout(resolve, 300));
        await watchStop(page);
        await page.click("#StopRun");
        assert.equal(await finishRun(page, { timeout: 10000 }), null);
        const stopMs = await page.evaluate(() => window.stopMs);
        console.log(`the busy runner's run stopped in ${stopMs.toFixed(1)} ms`);
        assert.ok(stopMs >= 1000 && stopMs < 3000, `${stopMs} ms`);
        assert.equal(await page.$eval("#RunStatus", (s) => s.textContent), kStopped);
        assert.equal((await chartLegend(page)).shown, false);
        await held.catch(() => {});  // the runner was ended
        for (const r of after) assert.equal(await run(page, r), null);
        assert.equal(await memoText(page), expected.lines);
        assert.deepEqual(await chartLegend(page), { shown: true, runs: ["20", "1000000"], total: "alle zusammen 1000020" });
    } finally {
        await browser.close();
    }
}

const kGroups = {
    helperFails: () => helperLost(fail),
    runnerFails: () => runnerLost(fail, 300000),
    helperFallsSilent: () => helperLost(close),
    runnerFallsSilent: () => runnerLost(close, kNoticedMs),
    stopRuns,
    stopKeepsTheChart,
    runnerFailsListing: () => runnerLost(fail, 300000, listed("1000000")),
    stopOfABusyRunner,
};
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
await kGroups[group]();
console.log(`${group}: passed`);
