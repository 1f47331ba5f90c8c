// "Link teilen" as a teacher uses it, through real key and mouse events: the
// link of the settings on the clipboard and in its box, its QR code read
// back from a screenshot by zbar's zbarimg, the code's size in the
// projector's view, the box closed by its button and by Escape, and a
// browser that does not let the page copy.
//
//   node share_test.mjs GROUP PAGE
//
// GROUP is one of the groups below; PAGE the built muenzexperiment.html.
// MUENZ_BROWSER chooses the browser (harness.mjs).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { exitUnlessRunnable } from "./runnable.mjs";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";

const [group, pageFile] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const kZbarimg = "/usr/bin/zbarimg";
if (!fs.existsSync(kZbarimg)) {
    console.log(`no zbarimg at ${kZbarimg}: install it with scripts/setup`);
    process.exit(77);
}
const { browserName, copied, launch, pageUrl, pasteCount, serve, setListed, typeCount } = await import("./harness.mjs");

// The settings, the screen, and the query that the link must have: the
// count's text as URLSearchParams writes it (a blank as "+", every other
// byte outside its set percent-encoded). The long count makes a link of
// about 200 characters, the longest that a teacher shares.
const kCases = [
    { count: "10000", listed: false, query: "?anzahl=10000&liste=0&startwert=1" },
    { count: "10 000", listed: true, query: "?anzahl=10+000&liste=1&startwert=1" },
    { count: "1e3", listed: false, query: "?anzahl=1e3&liste=0&startwert=1" },
    { count: "$FF&x=ü/#", listed: true, query: "?anzahl=%24FF%26x%3D%C3%BC%2F%23&liste=1&startwert=1" },
    { count: "", listed: false, query: "?anzahl=&liste=0&startwert=1" },
    { count: "7".repeat(150), listed: false, query: `?anzahl=${"7".repeat(150)}&liste=0&startwert=1` },
    { count: "10000", listed: true, query: "?anzahl=10000&liste=1&startwert=1", phone: true },
    { count: "10 000", listed: false, query: "?anzahl=10+000&liste=0&startwert=1", projector: true },
];

// The screens: a laptop, a phone with touch, and the projector's view on a
// screen of 1920 x 1080, where the code takes at least kProjectorShare of
// the screen's height.
const kLaptop = { width: 1366, height: 768 };
const kPhone = { width: 360, height: 640, hasTouch: true, isMobile: true };
const kProjector = { width: 1920, height: 1080 };
const kProjectorShare = 0.6;

// Opens `url` on `screen`, with `before` run in the page ahead of its own
// scripts, and waits until the runner's core is ready. Errors of the page's
// scripts fail the test; Firefox also reports there that the page's policy
// blocks its own look for a served page's icon.
async function openOn(browser, url, screen, before = () => {}) {
    const page = await browser.newPage();
    await page.setViewport(screen);
    await page.evaluateOnNewDocument(before);
    page.on("pageerror", (error) => {
        if (!/^Content-Security-Policy: .* at http:\/\/127\.0\.0\.1:\d+\/favicon\.ico /.test(error.message)) {
            throw new Error(`page error: ${error.message}`);
        }
    });
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    return page;
}

// Clicks "Link teilen" and waits for its box, which opens when the page has
// copied the link or failed to. Returns what the box shows.
async function share(page) {
    await page.click("#ShareLink");
    await page.waitForFunction(() => document.getElementById("ShareBox").open);
    return page.evaluate(() => ({
        open: document.getElementById("ShareBox").open,
        link: document.getElementById("ShareLinkText").textContent,
        note: document.getElementById("ShareNote").textContent,
        focus: document.activeElement.id,
    }));
}

// The text of the QR code that a screenshot of the viewport shows, as
// zbarimg reads it; null where it finds no code (its exit status 4). The
// viewport's, not the element's: the box is in the top layer, which an
// element's screenshot misses on a page scrolled to "Link teilen".
async function codeText(page) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-code-"));
    try {
        const file = path.join(folder, "code.png");
        await page.screenshot({ path: file });
        const { stdout } = await promisify(execFile)(kZbarimg, ["--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", file])
            .catch((e) => (e.code === 4 ? { stdout: null } : Promise.reject(e)));
        return stdout?.replace(/\n$/, "") ?? null;
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// The clipboard's text, pasted into the page (with the box closed, as it
// makes the rest of the page inert).
const clipboardText = (page) => copied(page, async () => {});

const closed = (page) => page.waitForFunction(() => !document.getElementById("ShareBox").open);

// Every case: the link in the box and on the clipboard is the page's
// address with the case's query, the QR code reads back to it, Escape
// closes the box and gives the focus back to "Link teilen".
async function links() {
    const browser = await launch({ language: "de-DE" });
    try {
        for (const c of kCases) {
            const label = JSON.stringify(c);
            const screen = c.phone ? kPhone : c.projector ? kProjector : kLaptop;
            const url = new URL(pageUrl(pageFile));
            if (c.projector) url.searchParams.set("ansicht", "beamer");
            const page = await openOn(browser, url.href, screen);
            await typeCount(page, c.count);
            await setListed(page, c.listed);
            const expected = pageUrl(pageFile) + c.query;
            assert.deepEqual(await share(page),
                { open: true, link: expected, note: "Der Link ist in der Zwischenablage.", focus: "ShareClose" }, label);
            assert.equal(await codeText(page), expected, label);
            const code = await page.$eval("#ShareCode > svg", (svg) => {
                const r = svg.getBoundingClientRect();
                return { width: r.width, height: r.height, label: svg.getAttribute("aria-label") };
            });
            assert.equal(code.label, "QR-Code des Links", label);
            assert.equal(code.width, code.height, label);
            if (c.projector) {
                assert.ok(code.height >= kProjectorShare * screen.height, `${label}: the code is ${code.height} high`);
            }
            await page.keyboard.press("Escape");
            await closed(page);
            assert.equal(await page.evaluate(() => document.activeElement.id), "ShareLink", label);
            assert.equal(await clipboardText(page), expected, label);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// The box on a page served with a query and a hash of its own, which the
// link leaves out: closed by its button, opened again with the settings
// changed, the longest link that a QR code holds and one character more,
// which is still copied and shown, Escape during the largest run closing the
// box and not stopping the run.
async function box() {
    const served = await serve(pageFile);
    const browser = await launch({ language: "de-DE" });
    try {
        const page = await openOn(browser, `${served.url}?workers=1&ansicht=beamer#Memo1`, kProjector);
        const expected = (query) => served.url + query;
        assert.equal((await share(page)).link, expected("?anzahl=10000&liste=0&startwert=1"));
        await page.click("#ShareClose");
        await closed(page);
        assert.equal(await page.evaluate(() => document.activeElement.id), "ShareLink");

        await setListed(page, true);
        await typeCount(page, "3");
        assert.equal((await share(page)).link, expected("?anzahl=3&liste=1&startwert=1"));
        assert.equal(await codeText(page), expected("?anzahl=3&liste=1&startwert=1"));
        await page.keyboard.press("Escape");
        await closed(page);

        // The longest link that a QR code holds at its error correction, the
        // largest code's 2331 bytes, and one byte more, which the box shows
        // as text alone.
        const kMostCodeBytes = 2331;
        const longest = "9".repeat(kMostCodeBytes - expected("?anzahl=&liste=1&startwert=1").length);
        await pasteCount(page, longest);
        assert.equal((await share(page)).link, expected(`?anzahl=${longest}&liste=1&startwert=1`));
        assert.equal(await codeText(page), expected(`?anzahl=${longest}&liste=1&startwert=1`));
        await page.keyboard.press("Escape");
        await closed(page);
        await page.click("#Edit1");
        await page.keyboard.press("End");
        await page.keyboard.press("9");
        const shown = await share(page);
        assert.equal(shown.link, expected(`?anzahl=${longest}9&liste=1&startwert=1`));
        assert.equal(shown.note, "Der Link ist in der Zwischenablage.");
        assert.deepEqual(await page.$eval("#ShareCode", (c) => [c.querySelector("svg"), c.textContent]),
            [null, "Der Link ist zu lang für einen QR-Code."]);
        await page.keyboard.press("Escape");
        await closed(page);
        assert.equal(await clipboardText(page), expected(`?anzahl=${longest}9&liste=1&startwert=1`));

        await typeCount(page, "2147483647");
        await setListed(page, false);
        await page.click("#Button1");
        await page.waitForFunction(() => !document.getElementById("StopRun").hidden);
        assert.equal((await share(page)).link, expected("?anzahl=2147483647&liste=0&startwert=1"));
        await page.keyboard.press("Escape");
        await closed(page);
        // The run went on to its end: its status is its evaluation line, not
        // that of a stopped run.
        await page.waitForFunction(() => !document.getElementById("Button1").disabled, { timeout: 600000 });
        assert.match(await page.$eval("#RunStatus", (s) => s.textContent), /^Häufigkeit mit welcher nach fünfmal Kopf/);
        await page.close();
    } finally {
        await browser.close();
        served.close();
    }
}

// A browser that lets the page copy nothing, neither through the clipboard's
// interface nor through a copy command: the box says so, and the link stands
// selected in it, for the user to copy by hand.
async function withoutClipboard() {
    const browser = await launch({ language: "de-DE" });
    try {
        const page = await openOn(browser, pageUrl(pageFile), kLaptop, () => {
            const refused = () => Promise.reject(new DOMException("not allowed", "NotAllowedError"));
            Object.defineProperty(navigator, "clipboard", { value: { writeText: refused } });
            document.execCommand = () => false;
        });
        const expected = `${pageUrl(pageFile)}?anzahl=10000&liste=0&startwert=1`;
        const shown = await share(page);
        assert.equal(shown.note,
            "Der Link ließ sich nicht in die Zwischenablage kopieren. Er ist markiert und lässt sich von Hand kopieren.");
        assert.equal(shown.link, expected);
        assert.equal(await page.evaluate(() => getSelection().toString()), expected);
        assert.equal(await codeText(page), expected);
        await page.close();
    } finally {
        await browser.close();
    }
}

const kGroups = { links, box, withoutClipboard };
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
console.log(`${group} in ${browserName}`);
await kGroups[group]();
console.log(`${group}: passed`);
