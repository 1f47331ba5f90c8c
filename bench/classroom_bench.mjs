// The browser page's classroom figures in headless Chromium:
//
//   node bench/classroom_bench.mjs PAGE [REPEATS]
//
// load to ready (the median of kLoads loads); a count text of 5 MB from the
// click to the error box; the whole memo of a listing of 10^5 copied by its
// button; at the memo's capacity the time of Ctrl+A, of Ctrl+C and of
// emptying it, and the memory of the tab's processes. Each figure but the
// load is the median of REPEATS (default 3) runs, each on a fresh page; the
// memo at its capacity is filled once.
import fs from "node:fs";
import { launch, open, pageUrl, setListed, typeCount } from "../tests/browser/harness.mjs";

const [pageFile, repeatText = "3"] = process.argv.slice(2);
const repeats = Number(repeatText);
const kLoads = 15;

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

// How long the page's thread is busy with the next `type` event that `act`
// brings, in ms: from the event through its default action and the frame
// it paints to the next task that can run.
async function taskTime(page, type, act) {
    await page.evaluate((type) => {
        window.benchTask = new Promise((resolve) => {
            addEventListener(type, () => {
                const start = performance.now();
                requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
            }, { once: true, capture: true });
        });
    }, type);
    await act();
    return page.evaluate(() => window.benchTask);
}

// From the click to the error box open, for a count text of 5 MB.
async function clickToErrorBox(browser) {
    const page = await open(browser, pageUrl(pageFile));
    await page.$eval("#Edit1", (e) => { e.value = "7".repeat(5 * 1024 * 1024); });
    await page.evaluate(() => {
        window.benchDone = new Promise((resolve) => {
            document.getElementById("Button1").addEventListener("click", () => {
                const start = performance.now();
                const check = () => {
                    if (document.getElementById("ErrorBox").open) resolve(performance.now() - start);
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

// The task of the button that copies the memo, after a listing of 10^5.
async function copyListing(browser) {
    const page = await open(browser, pageUrl(pageFile));
    await typeCount(page, "100000");
    await setListed(page, true);
    await page.click("#Button1");
    await page.waitForFunction(() => !document.getElementById("Button1").disabled, { timeout: 120000 });
    const ms = await taskTime(page, "click", () => page.click("#CopyMemo"));
    await page.close();
    return ms;
}

// The resident memory of the browser's processes but its first, in MB.
function tabMemory(browser) {
    const root = browser.process().pid;
    let kilobytes = 0;
    for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
        try {
            const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
            const parent = Number(/PPid:\s+(\d+)/.exec(status)[1]);
            if (parent !== root && Number(pid) !== root) continue;
            if (Number(pid) !== root) kilobytes += Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0);
        } catch {
            // The process has ended.
        }
    }
    return kilobytes / 1024;
}

// The memo filled to its capacity by a listed run: the longest tasks of
// Ctrl+A, Ctrl+C and of emptying it by its button, and the tab's memory.
async function fullMemo() {
    const browser = await launch();
    const page = await open(browser, pageUrl(pageFile));
    await typeCount(page, "1200000");
    await setListed(page, true);
    await page.click("#Button1");
    await page.waitForFunction(() => document.getElementById("ErrorBox").open, { timeout: 600000 });
    await page.keyboard.press("Enter");
    const memory = tabMemory(browser);
    await page.click("#Memo1");
    const key = async (code) => {
        await page.keyboard.down("Control");
        await page.keyboard.press(code);
        await page.keyboard.up("Control");
    };
    const selectAll = await taskTime(page, "keydown", () => key("KeyA"));
    const copy = await taskTime(page, "copy", () => key("KeyC"));
    const empty = await taskTime(page, "click", () => page.click("#EmptyMemo"));
    await browser.close();
    return { selectAll, copy, empty, memory };
}

async function measure(what, once) {
    const times = [];
    for (let i = 0; i < repeats; ++i) times.push(await once());
    console.error(`${what}: ${times.map(Math.round).join(", ")} ms`);
    return { what, ms: median(times) };
}

const browser = await launch();
const loads = [];
for (let i = 0; i < kLoads; ++i) loads.push(await loadToReady(browser));
console.error(`load to ready: ${loads.join(", ")} ms`);
const rows = [
    { what: `load to ready (median of ${kLoads})`, ms: median(loads) },
    await measure("5 MB count text, click to error box", () => clickToErrorBox(browser)),
    await measure("10^5 listed, the memo copied by its button", () => copyListing(browser)),
];
await browser.close();
const full = await fullMemo();
rows.push({ what: "memo at capacity: Ctrl+A", ms: full.selectAll },
    { what: "memo at capacity: Ctrl+C", ms: full.copy },
    { what: "memo at capacity: emptied by its button", ms: full.empty },
    { what: "memo at capacity: memory of the tab's processes (MB)", ms: full.memory });
console.log("| What | Median |");
console.log("|---|---|");
for (const r of rows) console.log(`| ${r.what} | ${Math.round(r.ms)} |`);
