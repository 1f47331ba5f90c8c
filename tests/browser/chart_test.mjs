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
            range: chart === null ? null : ["data-low", "data-high"].map((n) => number(byId("ChartFrame"), n)),
            wholeAxis: byId("ChartAxis").getAttribute("aria-pressed") === "true",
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

// The curve of the newest run: a vertex for each row, the last at the plot
// area's right edge and the report's quotient; the 73/82 line across at its
// value, labelled. The axis from 0 to 1 holds every vertex; the zoomed one
// two standard errors of the run's five-heads trials either side of 73/82
// and the last vertex. `first`: whether the newest run is the first, whose
// first vertex is at the plot area's left edge.
function checkSvg(shown, what, first = true) {
    const [x, y, width, height] = shown.frame;
    const [low, high] = shown.range;
    const at = (frequency) => y + height * (high - frequency) / (high - low);
    assert.equal(shown.curve.length, shown.rows.length, what);
    if (first) assert.ok(Math.abs(shown.curve[0][0] - x) < 0.06, what);
    const [lastX, lastY] = shown.curve.at(-1);
    const quotient = Number(shown.rows.at(-1)[3].replace(",", "."));
    assert.ok(Math.abs(lastY - at(quotient)) < 0.06, `${what}: last y ${lastY} for ${quotient}`);
    if (first) assert.ok(Math.abs(lastX - (x + width)) < 0.06, `${what}: last x ${lastX}`);
    if (shown.wholeAxis) {
        assert.deepEqual(shown.range, [0, 1], what);
        for (const vertex of shown.curve) assert.ok(vertex[1] >= y - 0.06 && vertex[1] <= y + height + 0.06, what);
    } else {
        const error = Math.sqrt(kLimit * (1 - kLimit) / Number(shown.rows.at(-1)[1]));
        const band = Math.max(2 * error, 0.001);
        assert.ok(low <= Math.max(0, Math.min(kLimit - band, quotient)) + 1e-9, `${what}: zoomed ${shown.range}`);
        assert.ok(high >= Math.min(1, Math.max(kLimit + band, quotient)) - 1e-9, `${what}: zoomed ${shown.range}`);
        assert.ok(high - low < 8 * band + 1e-9, `${what}: zoomed ${shown.range}`);
    }
    for (const limitY of shown.limit) assert.ok(Math.abs(limitY - at(kLimit)) < 0.06, `${what}: limit at ${limitY}`);
    assert.equal(shown.limitLabel, kLimitText, what);
}

// Presses the control of the frequency axis with the keyboard and waits
// for the chart that the runner draws for it.
async function switchAxis(page) {
    const whole = await page.$eval("#ChartAxis", (b) => b.getAttribute("aria-pressed") !== "true");
    await page.focus("#ChartAxis");
    await page.keyboard.press("Enter");
    await page.waitForFunction((whole) => (document.getElementById("ChartFrame").dataset.high === "1.000000000") === whole,
        {}, whole);
    return whole;
}

// The chart on both axes, the zoomed one again at the end.
async function checkBothAxes(page, what, first = true) {
    checkSvg(await shownChart(page), `${what}, zoomed`, first);
    assert.equal(await switchAxis(page), true);
    checkSvg(await shownChart(page), `${what}, 0 to 1`, first);
    assert.equal(await switchAxis(page), false);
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
            await checkBothAxes(page, what, before.length === 0);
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
            await checkBothAxes(page, `workers: ${workers}`);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// What the chart's texts look like on the screen: each text's box and its
// size in CSS pixels, the page's text size, the boxes of the plot area and
// of the limit's label, the width of the chart's table against its box, and
// the legend's names of the runs.
function chartLayout(page) {
    return page.evaluate(() => {
        const byId = (id) => document.getElementById(id);
        const chart = byId("Chart");
        const scale = chart.getBoundingClientRect().width / chart.viewBox.baseVal.width;
        const box = (e) => {
            const r = e.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
        };
        return {
            body: Number.parseFloat(getComputedStyle(document.body).fontSize),
            texts: [...chart.querySelectorAll("text")].map((t) => ({
                text: t.textContent, size: Number.parseFloat(getComputedStyle(t).fontSize) * scale, box: box(t),
            })),
            chart: box(chart),
            frame: box(byId("ChartFrame")),
            limitLabel: box(byId("ChartLimitLabel")),
            table: byId("ChartTable").getBoundingClientRect().width,
            tableBox: byId("ChartTableScroll").clientWidth,
            legend: [...chart.querySelectorAll(".legend-run")].map((t) => t.textContent),
            total: byId("ChartTotalLabel").textContent,
            curves: chart.querySelectorAll("polyline").length,
        };
    });
}

const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;

// On a phone's screen and a laptop's, after six runs: every text of the
// chart at least as large as the page's, inside the chart and clear of the
// others; the limit's label outside the plot area, where no curve runs; the
// legend naming the last five runs, newest first, and the total of all six;
// the chart's table within its box.
async function chartReadableOnEveryScreen() {
    const counts = ["1000", "2000", "3000", "4000", "5000", "6000"];
    const browser = await launch({ language: kLanguage });
    try {
        for (const width of [320, 360, 390, 768, 1366]) {
            const page = await open(browser, pageUrl(pageFile, 1));
            await page.setViewport({ width, height: 800 });
            for (const count of counts) assert.equal(await run(page, hidden(count)), null);
            for (const whole of [false, true]) {
                const what = `width ${width}, ${whole ? "0 to 1" : "zoomed"}`;
                const shown = await chartLayout(page);
                for (const t of shown.texts) {
                    assert.ok(t.size >= shown.body - 0.01, `${what}: "${t.text}" at ${t.size} px`);
                    assert.ok(t.box.left >= shown.chart.left - 0.5 && t.box.right <= shown.chart.right + 0.5,
                        `${what}: "${t.text}" cut`);
                }
                shown.texts.forEach((a, i) => shown.texts.slice(i + 1).forEach((b) =>
                    assert.ok(!overlap(a.box, b.box), `${what}: "${a.text}" over "${b.text}"`)));
                assert.ok(!overlap(shown.limitLabel, shown.frame), `${what}: the limit's label in the plot`);
                assert.deepEqual(shown.legend, counts.slice(1).reverse(), what);
                assert.equal(shown.total, "alle zusammen 21000", what);
                assert.equal(shown.curves, 6, what);
                assert.ok(shown.table <= shown.tableBox + 0.5, `${what}: table ${shown.table} in ${shown.tableBox}`);
                if (!whole) assert.equal(await switchAxis(page), true);
            }
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// The colour and the dashes of each curve and of the limit's line.
function curveStyles(page) {
    return page.evaluate(() => [...document.querySelectorAll("#Chart polyline"), document.getElementById("ChartLimit")].map((e) => {
        const style = getComputedStyle(e);
        return { stroke: style.stroke, dashes: `${style.strokeDasharray} ${style.strokeWidth}` };
    }));
}

// After six runs, light, dark and forced colours (as Chromium emulates
// them): the five runs, the total and the limit each in a colour and with
// dashes of their own; in forced colours all curves in one colour, still
// told apart by their dashes.
async function curvesDifferInEveryScheme() {
    const browser = await launch({ language: kLanguage });
    try {
        const page = await open(browser, pageUrl(pageFile, 1));
        for (const count of ["1000", "2000", "3000", "4000", "5000", "6000"]) {
            assert.equal(await run(page, hidden(count)), null);
        }
        const distinct = (values) => new Set(values).size === values.length;
        const schemes = [[], [{ name: "prefers-color-scheme", value: "dark" }], [{ name: "forced-colors", value: "active" }]];
        const cdp = await page.createCDPSession();
        for (const features of schemes) {
            const what = JSON.stringify(features);
            await cdp.send("Emulation.setEmulatedMedia", { features });
            const styles = await curveStyles(page);
            assert.equal(styles.length, 7, what);
            assert.ok(distinct(styles.map((s) => s.dashes)), `${what}: ${JSON.stringify(styles)}`);
            const curves = styles.slice(0, 6).map((s) => s.stroke);
            if (features[0]?.name === "forced-colors") assert.equal(new Set(curves).size, 1, what);
            else assert.ok(distinct(curves), `${what}: ${curves}`);
        }
    } finally {
        await browser.close();
    }
}

const kGroups = {
    chartMatchesTheCommandLine, failedRunLeavesTheChart, chartOnWorkers, chartReadableOnEveryScreen,
    curvesDifferInEveryScheme,
};
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
await kGroups[group]();
console.log(`${group}: passed`);
