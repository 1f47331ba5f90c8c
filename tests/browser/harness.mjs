// Drives the page in Debian's Chromium, headless, through the DevTools
// protocol, or in Debian's Firefox ESR over WebDriver BiDi, with real key,
// mouse and touch events; and runs the command line for the report that the
// page must equal. MUENZ_BROWSER names the browser: chromium (the default)
// or firefox.
import { execFile } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import puppeteer from "puppeteer-core";
import { kBrowserExecutables } from "./runnable.mjs";

export const browserName = process.env.MUENZ_BROWSER || "chromium";

// Closed network, no first-run work, a profile of its own each time;
// downloads go to `downloads` without a question.
export async function launch({ language = "en-US", downloads } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `muenz-${browserName}-`));
    // The largest run, waited for in one call, can take minutes on a busy machine.
    const protocolTimeout = 600000;
    const browser = browserName === "firefox"
        ? await puppeteer.launch({
            browser: "firefox",
            executablePath: kBrowserExecutables.firefox,
            headless: true,
            protocolTimeout,
            userDataDir: profile,
            extraPrefsFirefox: {
                "intl.accept_languages": language,
                "intl.locale.requested": language,
                "browser.download.dir": downloads ?? profile,
                "browser.download.folderList": 2,
                "browser.download.useDownloadDir": true,
                "browser.download.always_ask_before_handling_new_types": false,
                "dom.disable_beforeunload": false,
            },
        })
        : await puppeteer.launch({
            executablePath: kBrowserExecutables.chromium,
            headless: true,
            protocolTimeout,
            args: [
                "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
                `--accept-lang=${language}`,
            ],
            downloadBehavior: downloads === undefined ? undefined : { policy: "allow", downloadPath: downloads },
        });
    process.on("exit", () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }));
    return browser;
}

// Opens `url` in a new page and waits until the runner's core is ready.
// Errors of the page's scripts fail the test.
export async function open(browser, url) {
    const page = await browser.newPage();
    page.on("pageerror", (error) => { throw new Error(`page error: ${error.message}`); });
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    return page;
}

// The page's file URL, ?workers=N when given.
export function pageUrl(file, workers) {
    const url = new URL(`file://${path.resolve(file)}`);
    if (workers !== undefined) url.searchParams.set("workers", String(workers));
    return url.href;
}

// Types `text` into Edit1 as the user does: click, select all, replace;
// the text goes in as typed characters, one at a time where the protocol
// takes no more (WebDriver BiDi).
export const typeCount = (page, text) => typeInto(page, "#Edit1", text);

// Types `text` into the text box `selector` as typeCount does.
export async function typeInto(page, selector, text) {
    await page.click(selector);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.press("Backspace");
    if (text === "") return;
    if (browserName === "firefox") {
        for (const character of text) await page.keyboard.sendCharacter(character);
    } else {
        await page.keyboard.sendCharacter(text);
    }
}

// Pastes `text` into Edit1 as a pupil does: copied with Ctrl+C from a text
// box that the test adds, then Ctrl+A, Ctrl+V in Edit1.
export async function pasteCount(page, text) {
    await page.evaluate((text) => {
        const box = document.createElement("textarea");
        box.id = "CopyFrom";
        box.value = text;
        document.body.append(box);
    }, text);
    await page.focus("#CopyFrom");
    await pressWithControl(page, "KeyA");
    await pressWithControl(page, "KeyC");
    await page.$eval("#CopyFrom", (box) => box.remove());
    await page.focus("#Edit1");
    await pressWithControl(page, "KeyA");
    await pressWithControl(page, "KeyV");
}

// Ticks or unticks CheckBox1 with the mouse.
export async function setListed(page, listed) {
    if (await page.$eval("#CheckBox1", (c) => c.checked) !== listed) await page.click("#CheckBox1");
}

// Waits for the run in progress to end, then closes the error box if one
// opened, with Enter. Returns its text, or null.
export async function finishRun(page, { timeout = 120000 } = {}) {
    await page.waitForFunction(() => !document.getElementById("Button1").disabled, { timeout });
    if (!await page.$eval("#ErrorBox", (d) => d.open)) return null;
    const text = await page.$eval("#ErrorText", (p) => p.textContent);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.getElementById("ErrorBox").open);
    return text;
}

// One run through the controls: the count typed, the check box set, the
// button clicked. Returns the error box's text, or null.
export async function run(page, { count, listed = false }, options) {
    await typeCount(page, count);
    await setListed(page, listed);
    await page.click("#Button1");
    return finishRun(page, options);
}

// The memo's text: the text of its blocks of lines.
export const memoText = (page) => page.$eval("#Memo1", (m) => m.textContent);

// The report of `runs` through muenzexperiment-cli in one process, from the
// start value `seed` when given: its standard output, and the error box
// texts from its standard error.
export async function cliReport(cli, runs, { locale = "C", seed } = {}) {
    const args = ["--jobs", "1", ...(seed === undefined ? [] : ["--seed", String(seed)])];
    for (const r of runs) args.push(r.listed ? "--show" : "--hide", r.count);
    const prefix = `${path.basename(cli)}: `;
    try {
        const { stdout, stderr } = await promisify(execFile)(cli, args, {
            env: { ...process.env, LC_ALL: locale }, maxBuffer: 1 << 30,
        });
        return { lines: stdout, errors: stderr === "" ? [] : [stderr] };
    } catch (e) {
        if (e.code !== 1) throw e;
        const errors = e.stderr.split(`\n`).filter((l) => l !== "").map((l) => l.slice(prefix.length));
        return { lines: e.stdout, errors };
    }
}

// The csv records of runs of `counts` through muenzexperiment-cli, from the
// start value `seed` when given, with their header line.
export async function cliCsv(cli, counts, { seed } = {}) {
    const args = ["--format=csv", "--jobs", "1", ...(seed === undefined ? [] : ["--seed", String(seed)]), ...counts];
    try {
        return (await promisify(execFile)(cli, args, { maxBuffer: 1 << 30 })).stdout;
    } catch (e) {
        if (e.code !== 1) throw e;
        return e.stdout;
    }
}

// Waits for the file `name` in `folder` to be whole, and returns its bytes.
export async function downloaded(folder, name) {
    const file = path.join(folder, name);
    for (let i = 0; i < 200; ++i) {
        if (fs.existsSync(file) && !fs.readdirSync(folder).some((f) => f.endsWith(".crdownload") || f.endsWith(".part"))) {
            return fs.readFileSync(file);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`no download ${name} in ${folder}: ${fs.readdirSync(folder).join(", ")}`);
}

// Serves `file` alone at http://127.0.0.1:PORT/muenzexperiment.html.
export async function serve(file) {
    const server = http.createServer((request, response) => {
        if (request.url.split("?")[0] !== "/muenzexperiment.html") {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return { url: `http://127.0.0.1:${server.address().port}/muenzexperiment.html`, close: () => server.close() };
}

// The text that `copy` put on the clipboard, pasted with Ctrl+V into a
// text box that the test adds to the page.
export async function copied(page, copy) {
    await copy();
    await page.evaluate(() => {
        const box = document.createElement("textarea");
        box.id = "PasteHere";
        document.body.append(box);
    });
    await page.focus("#PasteHere");
    await pressWithControl(page, "KeyV");
    return page.evaluate(() => {
        const box = document.getElementById("PasteHere");
        box.remove();
        return box.value;
    });
}

// Presses `key` with Control held.
export async function pressWithControl(page, key) {
    await page.keyboard.down("Control");
    await page.keyboard.press(key);
    await page.keyboard.up("Control");
}
