// The browser page's speed in headless Chromium, side by side with the
// command line:
//
//   node bench/page_bench.mjs PAGE CLI [REPEATS]
//
// load to ready; listed runs of 10^4 and 10^5 trials from the click to the
// memo showing the last line; the largest run from the click to the report
// with one worker and with all, against muenzexperiment-cli --jobs 1. Each
// figure is the median of REPEATS (default 3) runs, each on a fresh page.
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launch, open, pageUrl, setListed, typeCount } from "../tests/browser/harness.mjs";

const [pageFile, cli, repeatText = "3"] = process.argv.slice(2);
const repeats = Number(repeatText);
const kLargest = "2147483647";

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function loadToReady(browser) {
    const page = await browser.newPage();
    const start = Date.now();
    await page.goto(pageUrl(pageFile));
    await page.waitForFunction(() => document.body.dataset.state === "ready", { polling: "mutation" });
    const ms = Date.now() - start;
    await page.close();
    return ms;
}

// From the click to the memo holding the run's last line, timed in the page.
async function clickToReport(browser, count, listed, workers) {
    const page = await open(browser, pageUrl(pageFile, workers));
    await typeCount(page, count);
    await setListed(page, listed);
    await page.evaluate(() => {
        const memo = document.getElementById("Memo1");
        window.benchDone = new Promise((resolve) => {
            document.getElementById("Button1").addEventListener("click", () => {
                const start = performance.now();
                const check = () => {
                    if (memo.lastChild?.textContent.includes("Häufigkeit")) resolve(performance.now() - start);
                    else requestAnimationFrame(check);
                };
                requestAnimationFrame(check);
            }, { once: true });
        });
    });
    await page.click("#Button1");
    const ms = await page.evaluate(() => window.benchDone);
    await page.close();
    return ms;
}

async function cliTime() {
    const start = process.hrtime.bigint();
    await promisify(execFile)(cli, ["--jobs", "1", kLargest]);
    return Number(process.hrtime.bigint() - start) / 1e6;
}

async function measure(what, once) {
    const times = [];
    for (let i = 0; i < repeats; ++i) times.push(await once());
    console.error(`${what}: ${times.map(Math.round).join(", ")} ms`);
    return { what, ms: median(times) };
}

const browser = await launch();
const workers = await (async () => {
    const page = await open(browser, pageUrl(pageFile));
    const n = await page.evaluate(() => navigator.hardwareConcurrency);
    await page.close();
    return n;
})();
const rows = [
    await measure("load to ready", () => loadToReady(browser)),
    await measure("10^4 listed, click to last line", () => clickToReport(browser, "10000", true)),
    await measure("10^5 listed, click to last line", () => clickToReport(browser, "100000", true)),
    await measure(`muenzexperiment-cli --jobs 1 ${kLargest}`, cliTime),
    await measure(`largest run, page, 1 worker`, () => clickToReport(browser, kLargest, false, 1)),
    await measure(`largest run, page, ${workers} workers`, () => clickToReport(browser, kLargest, false)),
];
await browser.close();
const native = rows[3].ms;
console.log("| What | Median | vs. native |");
console.log("|---|---|---|");
for (const r of rows) {
    const ratio = r.what.startsWith("largest") ? `${(r.ms / native).toFixed(1)}x` : "";
    console.log(`| ${r.what} | ${Math.round(r.ms)} ms | ${ratio} |`);
}
