// The browser page's speed in headless browsers, side by side with the
// command line:
//
//   node bench/page_bench.mjs PAGE CLI [REPEATS] [BROWSERS]
//
// load to ready; listed runs of 10^4 and 10^5 trials from the click to the
// memo showing the last line; the largest run from the click to the report
// with one worker and with two, against muenzexperiment-cli --jobs 1 pinned
// to CPU 0 (taskset -c 0), each repeat of the largest runs one after the
// other, so that a change of the machine's load meets all of them. Each
// figure is the median of REPEATS (default 3) runs, each on a fresh page.
// BROWSERS: chromium (the default), firefox (Debian's firefox-esr through
// WebDriver BiDi) or both, comma-separated.
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { promisify } from "node:util";
import { launch, open, pageUrl, setListed } from "../tests/browser/harness.mjs";

const [pageFile, cli, repeatText = "3", browserText = "chromium"] = process.argv.slice(2);
const repeats = Number(repeatText);
const kLargest = "2147483647";
const kFirefox = "/usr/bin/firefox-esr";
// puppeteer-core as the browser tests have it installed.
const puppeteer = createRequire(new URL("../tests/browser/package.json", import.meta.url))("puppeteer-core");

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function launchFirefox() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-firefox-"));
    const browser = await puppeteer.launch({
        browser: "firefox", executablePath: kFirefox, headless: true, protocolTimeout: 600000,
        userDataDir: profile,
    });
    process.on("exit", () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }));
    return browser;
}

// Types `text` into Edit1: click, select all, replace; key by key, as
// WebDriver BiDi sends one character at a time.
async function typeCount(page, text) {
    await page.click("#Edit1");
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.press("Backspace");
    await page.keyboard.type(text);
}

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
    await promisify(execFile)("taskset", ["-c", "0", cli, "--jobs", "1", kLargest]);
    return Number(process.hrtime.bigint() - start) / 1e6;
}

async function measure(what, once) {
    const times = [];
    for (let i = 0; i < repeats; ++i) times.push(await once());
    console.error(`${what}: ${times.map(Math.round).join(", ")} ms`);
    return { what, ms: median(times) };
}

// The rows of `once`, each repeat of all of them one after the other.
async function measureSideBySide(rows) {
    const times = rows.map(() => []);
    for (let i = 0; i < repeats; ++i) {
        for (const [r, row] of rows.entries()) times[r].push(await row.once());
    }
    return rows.map((row, r) => {
        console.error(`${row.what}: ${times[r].map(Math.round).join(", ")} ms`);
        return { what: row.what, ms: median(times[r]), largest: row.largest };
    });
}

const results = [];
for (const name of browserText.split(",")) {
    const browser = name === "firefox" ? await launchFirefox() : await launch();
    results.push(
        await measure(`${name}: load to ready`, () => loadToReady(browser)),
        await measure(`${name}: 10^4 listed, click to last line`, () => clickToReport(browser, "10000", true)),
        await measure(`${name}: 10^5 listed, click to last line`, () => clickToReport(browser, "100000", true)),
    );
    const largest = [
        { what: `muenzexperiment-cli --jobs 1 ${kLargest}, taskset -c 0`, once: cliTime, native: true },
        ...[1, 2].map((n) => ({
            what: `${name}: largest run, page, ${n} worker${n === 1 ? "" : "s"}`,
            once: () => clickToReport(browser, kLargest, false, n),
            largest: true,
        })),
    ];
    const measured = await measureSideBySide(largest);
    const native = measured[0].ms;
    for (const r of measured) results.push({ ...r, ratio: r.largest ? r.ms / native : undefined });
    await browser.close();
}
console.log("| What | Median | vs. native |");
console.log("|---|---|---|");
for (const r of results) {
    const ratio = r.ratio === undefined ? "" : `${r.ratio.toFixed(2)}x`;
    console.log(`| ${r.what} | ${Math.round(r.ms)} ms | ${ratio} |`);
}
