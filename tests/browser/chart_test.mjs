// The page's chart, its table and its explanation against the command line,
// through real key and mouse events in headless Chromium.
//
//   node chart_test.mjs GROUP PAGE CLI
//
// GROUP is one of the groups below; PAGE the built muenzexperiment.html, CLI
// muenzexperiment-cli.
import assert from "node:assert/strict";
import { exitUnlessRunnable } from "./runnable.mjs";

const [group, pageFile, cli] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const { cliReport, finishRun, launch, open, pageUrl, run, typeCount } = await import("./harness.mjs");

// The browser's language and the locale that gives the command line the
// same decimal separator.
const kLanguage = "de-DE";
const kLocale = "de_DE.UTF-8";
const kLimit = 73 / 82;
const kLimitText = "73/82 ≈ 0,8902";
const kProcesses = 4;

const listed = (count) => ({ count, listed: true });
const hidden = (count) => ({ count, listed: false });

// What the page shows of its chart: the table's rows as arrays of cells, the
// curve's vertices, the plot area, the 73/82 line and its label, the
// explanation's paragraphs and whether it is open.
function shownChart(page) {
    return page.evaluate(() => {
        const byId = (id) => document.getElementById(id);
        const chart = byId("Chart");
        const number = (e, name) => Number(e.getAttribute(name));
        return {
            hidden: byId("ChartSection").hidden,
            rows: [...byId("ChartTable").tBodies[0].rows].map((r) => [...r.cells].map((c) => c.textContent)),
            curve: chart === null ? [] : byId("ChartCurve").getAttribute("points").split(" ").map((p) => p.split(",").map(Number)),
            frame: chart === null ? null : ["x", "y", "width", "height"].map((n) => number(byId("ChartFrame"), n)),
            limit: chart === null ? null : ["y1", "y2"].map((n) => number(byId("ChartLimit"), n)),
            limitLabel: chart === null ? null : byId("ChartLimitLabel").textContent,
            explanation: [...byId("ChartExplanationText").children].map((p) => p.textContent),
            explanationOpen: byId("ChartExplanation").open,
        };
    });
}

// The four numbers of the last report in a command line's output: its count,
// FiveHeads, SixHeads and quotient text.
function lastReport(lines) {
    const report = lines.trimEnd().split("\n").slice(-4);
    return [
        /^Anzahl Ziehungen: (\d+)$/.exec(report[0])[1],
        /^Anzahl Ziehungen mit 5mal Kopf: (\d+)$/.exec(report[1])[1],
        /^Anzahl Ziehungen mit 6mal Kopf: (\d+),/.exec(report[2])[1],
        /:([^:]+)$/.exec(report[3])[1],
    ];
}

// Calls `task` for each of `items`, kProcesses at a time.
async function inParallel(items, task) {
    const results = new Array(items.length);
    let next = 0;
    const worker = async () => {
        while (next < items.length) {
            const i = next++;
            results[i] = await task(items[i]);
        }
    };
    await Promise.all(Array.from({ length: kProcesses }, worker));
    return results;
}

// Each row against the command line's report of `before`, then a run of the
// row's trials: the first n trials of a run are a run of n trials from the
// same state. The last row is the run's own report.
async function checkRows(rows, before, r) {
    const what = `runs: ${JSON.stringify([...before, r])}`;
    assert.ok(rows.length > 100 && rows.length <= 201, `${what}: ${rows.length} rows`);
    assert.equal(rows.at(-1)[0], r.count, what);
    const expected = await inParallel(rows, async (row) =>
        lastReport((await cliReport(cli, [...before, hidden(row[0])], { locale: kLocale })).lines));
    rows.forEach((row, i) => assert.deepEqual(row, expected[i], `${what}, row ${i}`));
    assert.deepEqual(rows.at(-1), lastReport((await cliReport(cli, [...before, r], { locale: kLocale })).lines), what);
}

// The curve: a vertex for each row, from the plot area's left edge to its
// right; the last at the report's quotient; the 73/82 line across at its
// value, labelled.
function checkSvg(shown, what) {
    const [x, y, width, height] = shown.frame;
    const at = (frequency) => y + height * (1 - frequency);
    assert.equal(shown.curve.length, shown.rows.length, what);
    assert.ok(Math.abs(shown.curve[0][0] - x) < 0.06, what);
    const [lastX, lastY] = shown.curve.at(-1);
    assert.ok(Math.abs(lastX - (x + width)) < 0.06, `${what}: last x ${lastX}`);
    const quotient = Number(shown.rows.at(-1)[3].replace(",", "."));
    assert.ok(Math.abs(lastY - at(quotient)) < 0.06, `${what}: last y ${lastY} for ${quotient}`);
    for (const vertex of shown.curve) assert.ok(vertex[1] >= y - 0.06 && vertex[1] <= y + height + 0.06, what);
    for (const limitY of shown.limit) assert.ok(Math.abs(limitY - at(kLimit)) < 0.06, `${what}: limit at ${limitY}`);
    assert.equal(shown.limitLabel, kLimitText, what);
}

// From a fresh load, runs of 10000, 70000 and a listed one of 300: after
// each, the table against the command line, the SVG's curve and line, and
// the explanation's numbers; the explanation stays folded until its heading
// is clicked.
async function chartMatchesTheCommandLine() {
    const runs = [
        { r: hidden("10000"), says: ["1323 Ziehungen fünfmal Kopf, 1184 davon", "1184/1323 ≈ 0,8949", "≈ 0,0086",
            "0,0047 über 73/82, das sind 0,55 Standardfehler", "gewöhnlicher Zufall"] },
        { r: hidden("70000"), says: ["8087/9019 ≈ 0,8967", "≈ 0,0033", "0,0064 über 73/82, das sind 1,95 Standardfehler"] },
        { r: listed("300"), says: ["36/40 ≈ 0,9000", "≈ 0,0494", "0,0098 über 73/82, das sind 0,20 Standardfehler"] },
    ];
    const browser = await launch({ language: kLanguage });
    try {
        const page = await open(browser, pageUrl(pageFile));
        assert.equal((await shownChart(page)).hidden, true);
        const before = [];
        for (const { r, says } of runs) {
            assert.equal(await run(page, r), null);
            const shown = await shownChart(page);
            const what = `runs: ${JSON.stringify([...before, r])}`;
            assert.equal(shown.hidden, false, what);
            assert.equal(shown.explanationOpen, false, what);
            await checkRows(shown.rows, before, r);
            checkSvg(shown, what);
            // The explanation works 73/82 out and speaks of this run.
            const [, five, six] = shown.rows.at(-1);
            const last = shown.explanation.at(-1);
            assert.ok(shown.explanation.some((p) => p.includes("73/640 : 41/320 = 73/82 ≈ 0,8902")), what);
            assert.ok(last.includes(`${five} Ziehungen fünfmal Kopf, ${six} davon`), `${what}: ${last}`);
            for (const s of says) assert.ok(last.includes(s), `${what}: ${last} lacks ${s}`);
            before.push(r);
        }
        await page.click("#ChartExplanation summary");
        assert.equal((await shownChart(page)).explanationOpen, true);
    } finally {
        await browser.close();
    }
}

// A failed run leaves the chart, the table and the explanation as they were,
// and before the first run that succeeds there is none.
async function failedRunLeavesTheChart() {
    const browser = await launch({ language: kLanguage });
    try {
        const page = await open(browser, pageUrl(pageFile));
        const markup = () => page.evaluate(() => document.getElementById("ChartSection").outerHTML);
        assert.notEqual(await run(page, hidden("3")), null);
        assert.equal((await shownChart(page)).hidden, true);
        assert.equal(await run(page, hidden("10000")), null);
        const after = await markup();
        for (const r of [hidden("abc"), hidden(""), hidden("0"), listed("0"), hidden("-5")]) {
            assert.notEqual(await run(page, r), null, `count ${r.count}`);
            assert.equal(await markup(), after, `count ${r.count}`);
        }
        // A run that succeeds after them draws its own chart.
        assert.equal(await run(page, hidden("1000")), null);
        assert.notEqual(await markup(), after);
    } finally {
        await browser.close();
    }
}

// A run shared out over workers in rounds: the same table for 1, 2 and 3
// workers, each row the command line's.
async function chartOnWorkers() {
    const r = hidden("3000000");
    const browser = await launch({ language: kLanguage });
    try {
        let rows = null;
        for (const workers of [1, 2, 3]) {
            const page = await open(browser, pageUrl(pageFile, workers));
            await typeCount(page, r.count);
            await page.click("#Button1");
            assert.equal(await finishRun(page), null);
            const shown = await shownChart(page);
            if (rows === null) {
                rows = shown.rows;
                await checkRows(rows, [], r);
            }
            assert.deepEqual(shown.rows, rows, `workers: ${workers}`);
            checkSvg(shown, `workers: ${workers}`);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

const kGroups = { chartMatchesTheCommandLine, failedRunLeavesTheChart, chartOnWorkers };
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
await kGroups[group]();
console.log(`${group}: passed`);
