// Workers that fail or fall silent in the middle of the largest run,
// through real errors thrown inside them and close() called in them (over
// the DevTools protocol): the page ends the run with the command line's
// report, or, where the runner itself was lost, with an error box and the
// generator as before that run.
//
//   node fault_test.mjs GROUP PAGE CLI
import assert from "node:assert/strict";
import { exitUnlessRunnable } from "./runnable.mjs";

const [group, pageFile, cli] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const { cliReport, finishRun, launch, memoText, open, pageUrl, run, setListed, typeCount } =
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

// A helper fails in the middle of the largest run: its stretches go to the
// others, the report is the command line's, and the next run goes on from
// the right state.
async function helperFails() {
    const runs = [kLargest, listed("20")];
    const expected = await cliReport(cli, runs);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 3));
        const { helpers } = await workers(page, 3);
        assert.equal(helpers.length, 2);
        await startAndWait(page, kLargest, 0.2);
        await fail(helpers[0]);
        assert.equal(await finishRun(page, { timeout: 300000 }), null);
        assert.equal(await run(page, runs[1]), null);
        assert.equal(await memoText(page), expected.lines);
        assert.equal(await page.$eval("#Button1", (b) => b.disabled), false);
    } finally {
        await browser.close();
    }
}

// The runner fails in the middle of the largest run: the error box says so,
// and a new runner goes on from the state before that run, as if it had not
// been started.
async function runnerFails() {
    const after = [hidden("1000000"), listed("20")];
    const expected = await cliReport(cli, [hidden("10000"), ...after]);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 2));
        assert.equal(await run(page, hidden("10000")), null);
        const { runner } = await workers(page, 2);
        await startAndWait(page, kLargest, 0.2);
        await fail(runner);
        const text = await finishRun(page, { timeout: 300000 });
        assert.equal(text, kLost);
        assert.equal(await page.$eval("#RunStatus", (s) => s.textContent), kLost);
        await page.waitForFunction(() => document.body.dataset.state === "ready");
        for (const r of after) assert.equal(await run(page, r), null);
        assert.equal(await memoText(page), expected.lines);
    } finally {
        await browser.close();
    }
}

// A helper that closes itself in the middle of the largest run: the runner
// finds it silent, its stretches go to the others, and the report is the
// command line's.
async function helperFallsSilent() {
    const runs = [kLargest, listed("20")];
    const expected = await cliReport(cli, runs);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 3));
        const { helpers } = await workers(page, 3);
        await startAndWait(page, kLargest, 0.2);
        await close(helpers[0]);
        assert.equal(await finishRun(page, { timeout: 300000 }), null);
        assert.equal(await run(page, runs[1]), null);
        assert.equal(await memoText(page), expected.lines);
    } finally {
        await browser.close();
    }
}

// The runner closes itself in the middle of the largest run: within
// kSilentMs and a margin the page has found it silent, says so as for a
// runner that failed, and the runs after it go on from the state before.
async function runnerFallsSilent() {
    const after = [hidden("1000000"), listed("20")];
    const expected = await cliReport(cli, [hidden("10000"), ...after]);
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 2));
        assert.equal(await run(page, hidden("10000")), null);
        const { runner } = await workers(page, 2);
        await startAndWait(page, kLargest, 0.2);
        const closed = Date.now();
        await close(runner);
        assert.equal(await finishRun(page, { timeout: kNoticedMs }), kLost);
        console.log(`runner found silent after ${Date.now() - closed} ms`);
        for (const r of after) assert.equal(await run(page, r), null);
        assert.equal(await memoText(page), expected.lines);
    } finally {
        await browser.close();
    }
}

const kGroups = { helperFails, runnerFails, helperFallsSilent, runnerFallsSilent };
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
await kGroups[group]();
console.log(`${group}: passed`);
