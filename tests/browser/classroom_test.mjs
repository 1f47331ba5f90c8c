// The page as a class uses it: on every screen from a phone to a projector,
// with the keyboard and a screen reader's view (axe-core), with taps on a
// touch screen, and what it lets a pupil keep (files, clipboard, paper),
// through real key, mouse and touch events.
//
//   node classroom_test.mjs GROUP PAGE CLI
//
// GROUP is one of the groups below; PAGE the built muenzexperiment.html, CLI
// muenzexperiment-cli. MUENZ_BROWSER chooses the browser (harness.mjs).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { exitUnlessRunnable } from "./runnable.mjs";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";

const [group, pageFile, cli] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const {
    browserName, cliReport, copied, downloaded, finishRun, launch, memoText, open, pageUrl, pasteCount,
    pressWithControl, run, setListed, typeCount,
} = await import("./harness.mjs");

const listed = (count) => ({ count, listed: true });
const hidden = (count) => ({ count, listed: false });

// The screens of a class: width and height in CSS pixels, touch or not,
// and the page's view (?ansicht=). Reflow is 1280 x 1024 at 400 %, the
// projector 1024 x 768 at 200 %.
const kScreens = [
    { name: "small phone", width: 320, height: 568, touch: true },
    { name: "phone", width: 360, height: 640, touch: true },
    { name: "large phone", width: 390, height: 844, touch: true },
    { name: "tablet", width: 768, height: 1024, touch: true },
    { name: "reflow 320", width: 320, height: 256, touch: false },
    { name: "projector at 200 %", width: 512, height: 384, touch: false },
    { name: "laptop", width: 1366, height: 768, touch: false },
    { name: "desktop", width: 1920, height: 1080, touch: false },
    { name: "projector's view", width: 1920, height: 1080, touch: false, view: "beamer" },
];

// The smallest target for a finger, and for a mouse (WCAG 2.5.8), and the
// smallest text on a touch screen, in CSS pixels.
const kFingerTarget = 44;
const kPointerTarget = 24;
const kTouchText = 16;
// The smallest text of the projector's view on a screen 1920 wide, read
// from 8 m.
const kProjectorText = 24;

// The parts of the page that must lie inside the viewport, and the ones
// that must not overlap each other.
const kInside = ["Label1", "Edit1", "CheckBox1Box", "Label2", "Memo1", "Button1", "StartBox", "KeepButtons",
    "ProjectorView", "ShareLink", "ChartBox", "ChartTableScroll", "TreeBox", "TreeTableScroll"];
// The boxes that scroll their content sideways on purpose: the memo's
// trial rows, the tree, the tables, the error message.
const kScrolling = ["Memo1", "TreeBox", "ChartTableScroll", "TreeTableScroll", "ErrorText"];
const kApart = ["Label1", "Edit1", "CheckBox1Box", "Label2", "Memo1", "Button1", "StartLabel", "StartValue",
    "RandomStart", "Restart", "StartStatus", "ProjectorView", "ShareLink"];

async function screenPage(browser, screen) {
    const page = await browser.newPage();
    await page.setViewport({ width: screen.width, height: screen.height, hasTouch: screen.touch, isMobile: screen.touch });
    page.on("pageerror", (error) => { throw new Error(`page error: ${error.message}`); });
    const url = new URL(pageUrl(pageFile));
    if (screen.view !== undefined) url.searchParams.set("ansicht", screen.view);
    await page.goto(url.href);
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    return page;
}

// Where the memo's last line stands against the memo's text area: a Range
// on the last line of its last text node, the memo's client rect. The line
// is in sight when all its rows are inside it and it starts inside it.
function lastLineGeometry() {
    const memo = document.getElementById("Memo1");
    let node = memo.lastChild;
    while (node.nodeType !== Node.TEXT_NODE) node = node.lastChild;
    const text = node.textContent;
    const end = text.endsWith("\n") ? text.length - 1 : text.length;
    const range = document.createRange();
    range.setStart(node, text.lastIndexOf("\n", end - 1) + 1);
    range.setEnd(node, end);
    const line = range.getBoundingClientRect();
    const box = memo.getBoundingClientRect();
    const area = { left: box.left + memo.clientLeft, top: box.top + memo.clientTop };
    area.right = area.left + memo.clientWidth;
    area.bottom = area.top + memo.clientHeight;
    const inSight = line.height > 0 && line.top >= area.top - 0.5 && line.bottom <= area.bottom + 0.5 &&
        line.left >= area.left - 0.5 && line.left < area.right;
    return { inSight, line: range.toString(), rows: [line.top, line.bottom], area: [area.top, area.bottom] };
}

// Waits, frame by frame, for the memo's last line to come into sight; fails
// with where it stands if it does not.
async function lastLineInSight(page, label) {
    const shown = await page.waitForFunction(
        (geometry) => new Function(`return (${geometry})()`)().inSight, { polling: "raf", timeout: 5000 },
        lastLineGeometry.toString()).then(() => true, () => false);
    if (!shown) assert.fail(`${label}: the memo's last line is out of sight: ${JSON.stringify(await page.evaluate(lastLineGeometry))}`);
}

// What is wrong with the page as it stands on `screen`: sideways scrolling,
// parts outside the viewport or over each other, text cut, targets too small,
// text too small under a finger, an error box that does not fit.
function layoutFaults(page, screen) {
    return page.evaluate((screen, inside, apart, scrolling, sizes) => {
        const faults = [];
        const root = document.documentElement;
        if (root.scrollWidth > root.clientWidth) faults.push(`scrolls sideways: ${root.scrollWidth} > ${root.clientWidth}`);
        const shown = (e) => e !== null && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        for (const id of inside) {
            if (!shown(document.getElementById(id))) continue;
            const r = box(id);
            if (r.left < 0 || r.right > root.clientWidth + 0.5) faults.push(`${id} outside: ${r.left}..${r.right}`);
        }
        // Nothing wider than the page, but what a scrolling box holds.
        const scrollers = scrolling.map((id) => document.getElementById(id));
        for (const e of document.body.querySelectorAll("*")) {
            if (!shown(e) || scrollers.some((s) => s !== e && s.contains(e))) continue;
            const r = e.getBoundingClientRect();
            if (r.left < -0.5 || r.right > root.clientWidth + 0.5) faults.push(`${e.id || e.tagName} wider than the page: ${r.left}..${r.right}`);
        }
        const boxes = apart.map((id) => [id, box(id)]);
        for (const [i, [a, ra]] of boxes.entries()) {
            for (const [b, rb] of boxes.slice(i + 1)) {
                const overlap = ra.left < rb.right - 0.5 && rb.left < ra.right - 0.5 &&
                    ra.top < rb.bottom - 0.5 && rb.top < ra.bottom - 0.5;
                if (overlap) faults.push(`${a} over ${b}`);
            }
        }
        // Under a finger: the browser's own verdict (Chromium emulates touch;
        // Firefox, driven over WebDriver BiDi, only the screen's size).
        screen = { ...screen, touch: matchMedia("(pointer: coarse)").matches };
        // Text that its box cuts.
        for (const e of document.querySelectorAll("label, button, summary, h1, h2, th")) {
            if (shown(e) && e.scrollWidth > e.clientWidth + 1) faults.push(`${e.id || e.textContent} cut`);
        }
        // Targets: every control, the check box by its label, which takes its
        // clicks and taps as the box does. Under a
        // finger each is large enough; under a mouse a smaller one needs room
        // around it, a circle of the smallest size about its centre that no
        // other target enters (WCAG 2.5.8).
        const smallest = screen.touch ? sizes.finger : sizes.pointer;
        const targets = [...document.querySelectorAll("button, input:not([type=checkbox]), summary, label[for=CheckBox1]")]
            .filter(shown).map((t) => [t, t.getBoundingClientRect()]);
        const roomAround = (t, r) => targets.every(([o, ro]) => {
            if (o === t) return true;
            const x = Math.max(ro.left - (r.left + r.width / 2), 0, (r.left + r.width / 2) - ro.right);
            const y = Math.max(ro.top - (r.top + r.height / 2), 0, (r.top + r.height / 2) - ro.bottom);
            return Math.hypot(x, y) >= smallest / 2;
        });
        for (const [t, r] of targets) {
            const small = r.width < smallest - 0.5 || r.height < smallest - 0.5;
            if (small && (screen.touch || !roomAround(t, r))) {
                faults.push(`target ${t.id || t.textContent} ${r.width} x ${r.height}`);
            }
        }
        const smallestText = screen.view !== undefined ? sizes.projectorText : screen.touch ? sizes.text : 0;
        for (const e of document.querySelectorAll("label, button, input, summary, #Memo1, td, th, p")) {
            if (shown(e) && parseFloat(getComputedStyle(e).fontSize) < smallestText - 0.01) {
                faults.push(`text of ${e.id || e.tagName} ${getComputedStyle(e).fontSize}`);
            }
        }
        // An open box and its close button inside the viewport.
        const openable = { ErrorBox: ["ErrorBox", "ErrorOK", "ErrorText"], ShareBox: ["ShareBox", "ShareClose"] };
        for (const [dialog, parts] of Object.entries(openable)) {
            if (!document.getElementById(dialog).open) continue;
            for (const id of parts) {
                const r = box(id);
                if (r.left < 0 || r.top < 0 || r.right > root.clientWidth + 0.5 || r.bottom > root.clientHeight + 0.5) {
                    faults.push(`${id} outside: ${JSON.stringify(r)}`);
                }
            }
        }
        return faults;
    }, screen, kInside, kApart, kScrolling,
    { finger: kFingerTarget, pointer: kPointerTarget, text: kTouchText, projectorText: kProjectorText });
}

// The share box's QR code fills at least this share of the box's shorter
// side.
const kCodeShare = 0.6;

// Every screen after load, after a listed run with the chart and the tree,
// with every fold open, with the error box open on a long message, and with
// the box of the settings' link open.
async function screens() {
    const browser = await launch({ language: "de-DE" });
    try {
        for (const screen of kScreens) {
            const page = await screenPage(browser, screen);
            const coarse = await page.evaluate(() => matchMedia("(pointer: coarse)").matches);
            if (browserName === "chromium") assert.equal(coarse, screen.touch, screen.name);
            const faults = async (state) => {
                assert.deepEqual(await layoutFaults(page, screen), [], `${screen.name}, ${state}`);
            };
            await faults("after load");
            for (const r of [listed("10"), listed("300"), hidden("10000")]) {
                await run(page, r);
                await lastLineInSight(page, `${screen.name}, after a${r.listed ? " listed" : ""} run of ${r.count}`);
            }
            await page.$$eval("details", (all) => all.forEach((d) => { d.open = true; }));
            await faults("after the runs");
            await pasteCount(page, "7".repeat(3000));
            await page.click("#Button1");
            await page.waitForFunction(() => document.getElementById("ErrorBox").open);
            await faults("with the error box open");
            // The whole message, in a box that scrolls.
            const text = await page.$eval("#ErrorText", (p) => ({
                whole: p.textContent.length, scrolls: p.scrollHeight > p.clientHeight, height: p.clientHeight,
            }));
            assert.equal(text.whole, "''".length + 3000 + " is not a valid integer value.".length, screen.name);
            assert.ok(text.scrolls && text.height <= screen.height / 2, `${screen.name}: ${JSON.stringify(text)}`);
            await page.keyboard.press("Enter");
            await page.waitForFunction(() => !document.getElementById("ErrorBox").open);
            await typeCount(page, "10000");
            await page.click("#ShareLink");
            await page.waitForFunction(() => document.getElementById("ShareBox").open);
            await faults("with the share box open");
            const code = await page.evaluate(() => {
                const dialog = document.getElementById("ShareBox");
                return {
                    side: document.querySelector("#ShareCode > svg").getBoundingClientRect().width,
                    boxSide: Math.min(dialog.clientWidth, dialog.clientHeight),
                };
            });
            assert.ok(code.side >= kCodeShare * code.boxSide, `${screen.name}: ${JSON.stringify(code)}`);
            await page.keyboard.press("Escape");
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// The memo's columns start at the same place on every line: trial 1 and the
// last of a listing of 10^5, either coin.
async function tabStops() {
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile));
        await run(page, listed("100000"));
        const starts = await page.evaluate(() => {
            const memo = document.getElementById("Memo1");
            const text = memo.textContent;
            const lineAt = (start) => text.slice(start, text.indexOf("\n", start));
            const wanted = [
                text.indexOf("Versuch: 1\t"),
                text.indexOf("Versuch: ", text.indexOf("Doppelkopf") - 40),
                text.lastIndexOf("Versuch: "),
            ];
            // The place of each column of the line at `start`, measured where
            // the memo shows it.
            const columns = (start) => {
                let node = null;
                let offset = start;
                for (const block of memo.children) {
                    const length = block.textContent.length;
                    if (offset < length) {
                        node = block.firstChild;
                        break;
                    }
                    offset -= length;
                }
                node.parentElement.scrollIntoView();
                const line = lineAt(start);
                const places = [];
                for (let at = line.indexOf("\t"); at >= 0; at = line.indexOf("\t", at + 1)) {
                    const range = document.createRange();
                    range.setStart(node, offset + at + 1);
                    range.setEnd(node, offset + at + 2);
                    places.push(Math.round(range.getBoundingClientRect().left));
                }
                return { line, places };
            };
            return wanted.map(columns);
        });
        assert.match(starts[1].line, /Doppelkopf/);
        assert.match(starts[2].line, /^Versuch: 100000\t/);
        for (const s of starts) assert.deepEqual(s.places, starts[0].places, s.line);
    } finally {
        await browser.close();
    }
}

const axeSource = fs.readFileSync(new URL("node_modules/axe-core/axe.min.js", import.meta.url), "utf8");

// axe-core's findings on the page as it stands, every rule that is not
// experimental, best practice included.
async function axeFindings(page) {
    if (await page.evaluate(() => typeof axe === "undefined")) await page.evaluate(axeSource);
    const results = await page.evaluate(() => axe.run(document, { resultTypes: ["violations"] }));
    return results.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

// The ids (or texts) of what Tab reaches from Button1 on, in order, until
// the focus leaves the page or comes round again.
async function tabWalk(page) {
    await page.focus("#Button1");
    const reached = [];
    for (let i = 0; i < 60; ++i) {
        const at = await page.evaluate(() => {
            const e = document.activeElement;
            return e === null || e === document.body ? null : e.id || e.textContent.trim();
        });
        if (at === null || reached.includes(at)) break;
        reached.push(at);
        await page.keyboard.press("Tab");
    }
    return reached;
}

// axe-core after load, after a listed run with every fold open, with the
// error box open, with the box of the settings' link open and during a long
// run (its Abbrechen shown) finds nothing; Tab reaches every part that takes the focus, the four controls
// first in the window's order, and leaves the page after the last.
async function accessibility() {
    const browser = await launch({ language: "de-DE" });
    try {
        const page = await open(browser, pageUrl(pageFile, 1));
        assert.deepEqual(await axeFindings(page), [], "after load");
        assert.deepEqual(await page.$$eval("h1", (h) => h.map((e) => e.textContent)), ["Münzexperiment"]);
        await run(page, listed("300"));
        await page.$$eval("details", (all) => all.forEach((d) => { d.open = true; }));
        assert.deepEqual(await axeFindings(page), [], "after a listed run");
        await otherLooks(page);
        // The run's end was announced: its last evaluation line.
        const announced = await page.evaluate(() => {
            const s = document.getElementById("RunStatus");
            return { role: s.getAttribute("role"), text: s.textContent };
        });
        assert.equal(announced.role, "status");
        assert.match(announced.text, /^Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:0,\d+$/);
        // The chart and the tree say the run's result.
        const alternatives = await page.evaluate(() => ["ChartTitle", "TreeTitle"].map((id) => document.getElementById(id).textContent));
        for (const text of alternatives) assert.match(text, /73\/82 ≈ 0,8902/);

        const walked = await tabWalk(page);
        assert.deepEqual(walked.slice(0, 4), ["Button1", "Edit1", "Memo1", "CheckBox1"]);
        const focusable = await page.evaluate(() => [...document.querySelectorAll(
            "button:not(:disabled), input, summary, [tabindex='0'], [contenteditable]")]
            .filter((e) => e.getClientRects().length > 0 && !e.closest("dialog"))
            .map((e) => e.id || e.textContent.trim()));
        assert.deepEqual([...walked].sort(), [...focusable].sort(), "Tab reaches every part");
        assert.ok(walked.indexOf("ChartTableScroll") > walked.indexOf("CheckBox1"));
        assert.ok(walked.indexOf("TreeBox") > walked.indexOf("ChartTableScroll"));

        await typeCount(page, "abc");
        await page.click("#Button1");
        await page.waitForFunction(() => document.getElementById("ErrorBox").open);
        assert.deepEqual(await axeFindings(page), [], "with the error box open");
        assert.equal(await page.$eval("#RunStatus", (s) => s.textContent), "'abc' is not a valid integer value.");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => !document.getElementById("ErrorBox").open);

        await page.click("#ShareLink");
        await page.waitForFunction(() => document.getElementById("ShareBox").open);
        assert.deepEqual(await axeFindings(page), [], "with the share box open");
        await page.keyboard.press("Escape");
        await page.waitForFunction(() => !document.getElementById("ShareBox").open);

        await typeCount(page, "2147483647");
        await setListed(page, false);
        await page.click("#Button1");
        await page.waitForFunction(() => !document.getElementById("Progress").hidden);
        assert.equal(await page.$eval("#StopRun", (b) => b.hidden), false, "the button that stops the run");
        assert.deepEqual(await axeFindings(page), [], "during a long run");
        const progress = await page.$eval("#Progress", (p) => p.getAttribute("aria-label"));
        assert.equal(progress, "Fortschritt des Versuchs");
        await page.close();
    } finally {
        await browser.close();
    }
}

// The looks of the page besides its own: the system's dark colours, its
// forced colours, and the projector's view, switched on by its button and
// kept over a reload. In each the memo's edge shows and axe-core finds
// nothing. The colours are emulated media features, which Chromium's
// protocol has (forced-colors only in the protocol itself, not in
// puppeteer's emulateMediaFeatures) and WebDriver BiDi has not: Firefox
// sees the projector's view alone.
const kLooks = [
    { name: "dark colours", features: [{ name: "prefers-color-scheme", value: "dark" }] },
    { name: "forced colours", features: [{ name: "forced-colors", value: "active" }] },
    { name: "projector's view", features: [{ name: "prefers-color-scheme", value: "dark" }], projector: true },
];
async function otherLooks(page) {
    const memoLook = () => page.$eval("#Memo1", (m) => {
        const style = getComputedStyle(m);
        return { text: style.color, paper: style.backgroundColor, border: style.borderTopColor };
    });
    const light = await memoLook();
    const emulates = browserName === "chromium";
    const protocol = emulates ? await page.createCDPSession() : null;
    const emulate = (features) => protocol.send("Emulation.setEmulatedMedia", { features });
    for (const look of kLooks) {
        if (!emulates) console.log(`${look.name}: without ${JSON.stringify(look.features)}, which ${browserName} over WebDriver BiDi cannot emulate`);
        if (!emulates && !look.projector) continue;
        if (emulates) {
            await emulate(look.features);
            const matched = await page.evaluate((features) => features.every(({ name, value }) =>
                matchMedia(`(${name}: ${value})`).matches), look.features);
            assert.ok(matched, `${look.name}: emulated`);
        }
        if (look.projector) {
            await page.click("#ProjectorView");
            // The reload asks first, as the memo holds runs.
            page.once("dialog", (dialog) => dialog.accept());
            await page.reload();
            await page.waitForFunction(() => document.body.dataset.state === "ready");
            await run(page, listed("300"));
            await page.$$eval("details", (all) => all.forEach((d) => { d.open = true; }));
            assert.deepEqual(await page.evaluate(() => [document.documentElement.dataset.view,
                document.getElementById("ProjectorView").getAttribute("aria-pressed")]), ["projector", "true"]);
        }
        const memo = await memoLook();
        assert.notEqual(memo.border, memo.paper, look.name);
        // Dark where asked for, light in the projector's view whatever the system says.
        if (look.name === "dark colours") assert.notDeepEqual(memo, light, look.name);
        if (look.projector) assert.deepEqual([memo.text, memo.paper], ["rgb(0, 0, 0)", "rgb(255, 255, 255)"]);
        assert.deepEqual(await axeFindings(page), [], look.name);
        if (emulates) await emulate([]);
        if (look.projector) {
            await page.click("#ProjectorView");
            assert.equal(await page.$eval("#ProjectorView", (b) => b.getAttribute("aria-pressed")), "false");
        }
    }
}

// What a pupil keeps: the runs as the command line's csv records, the memo
// as text, the chart and the tree as SVG, the whole memo on the clipboard by
// the button and by Ctrl+A, Ctrl+C, the memo emptied in one step, every memo
// line on paper, and a question before a reload throws the runs away; what
// the page says of each in its status line.
async function keeping() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-downloads-"));
    const runs = [listed("10"), hidden("10000"), hidden("abc"), hidden("0"), hidden("1,0"), hidden("123456")];
    const browser = await launch({ language: "de-DE", downloads: folder });
    try {
        const page = await open(browser, pageUrl(pageFile));
        // Nothing to lose yet: a reload asks nothing.
        const dialogs = [];
        page.on("dialog", (dialog) => {
            dialogs.push(dialog.type());
            dialog.dismiss();
        });
        await page.reload();
        await page.waitForFunction(() => document.body.dataset.state === "ready");
        assert.deepEqual(dialogs, []);

        for (const r of runs) await run(page, r);
        const { stdout: csv } = await promisify(execFile)(cli, ["--format=csv", "--jobs", "1", ...runs.map((r) => r.count)])
            .catch((e) => e);
        await page.click("#SaveCsv");
        assert.equal((await downloaded(folder, "muenzexperiment-versuche.csv")).toString("utf8"), csv);
        const memo = await memoText(page);
        await page.click("#SaveMemo");
        assert.equal((await downloaded(folder, "muenzexperiment-memo.txt")).toString("utf8"), memo);
        for (const [button, file, id] of [["SaveChart", "muenzexperiment-diagramm.svg", "Chart"],
            ["SaveTree", "muenzexperiment-baum.svg", "Tree"]]) {
            await page.click(`#${button}`);
            const svg = (await downloaded(folder, file)).toString("utf8");
            assert.match(svg, new RegExp(`^<\\?xml version="1.0" encoding="UTF-8"\\?>\n<svg id="${id}" xmlns="http://www.w3.org/2000/svg"`));
            assert.match(svg, new RegExp(`<style>[^<]*#${id} `), file);
            assert.ok(svg.endsWith("</svg>\n"), file);
        }

        // The whole memo on the clipboard, by the button and by the keys.
        const status = () => page.$eval("#RunStatus", (s) => s.textContent);
        assert.equal(await copied(page, () => page.click("#CopyMemo")), memo);
        assert.equal(await status(), "Das Memo ist in der Zwischenablage.");
        await page.click("#Memo1");
        await pressWithControl(page, "KeyA");
        assert.equal(await status(), "Das ganze Memo ist ausgewählt.");
        assert.equal(await copied(page, () => pressWithControl(page, "KeyC")), memo);

        // On paper: every memo line, the chart, the tree and the tables,
        // without the controls (print media are Chromium's protocol alone).
        if (browserName === "chromium") {
            await page.emulateMediaType("print");
            const printed = await page.evaluate(() => {
                const memo = document.getElementById("Memo1");
                const displayed = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
                return {
                    memoWhole: memo.scrollHeight <= memo.clientHeight + 1,
                    blocksShown: [...memo.children].every((b) => getComputedStyle(b).contentVisibility === "visible"),
                    controls: ["Edit1", "Button1", "CheckBox1Box", "KeepSection", "Label1"].filter(displayed),
                    parts: ["Memo1", "Chart", "Tree", "ChartTable", "TreeTable"].filter(displayed),
                };
            });
            assert.deepEqual(printed, { memoWhole: true, blocksShown: true, controls: [],
                parts: ["Memo1", "Chart", "Tree", "ChartTable", "TreeTable"] });
            await page.emulateMediaType(null);
        }

        // Emptied by Ctrl+A, Delete and by the button; a run then starts
        // the memo afresh.
        await page.click("#Memo1");
        await pressWithControl(page, "KeyA");
        await page.keyboard.press("Delete");
        assert.equal(await memoText(page), "");
        await run(page, listed("3"));
        await page.click("#EmptyMemo");
        assert.equal(await memoText(page), "");
        assert.equal(await status(), "Das Memo ist leer.");
        await run(page, hidden("10000"));
        const expected = await cliReport(cli, [...runs, listed("3"), hidden("10000")], { locale: "de_DE.UTF-8" });
        assert.equal(await memoText(page), expected.lines.split("\n").slice(-6).join("\n"));

        // Now a reload asks first; dismissed, it leaves the memo as it was.
        const asked = new Promise((resolve) => page.once("dialog", resolve));
        page.reload().catch(() => {});
        await asked;
        assert.deepEqual(dialogs, ["beforeunload"]);
        assert.equal(await memoText(page), expected.lines.split("\n").slice(-6).join("\n"));
        await page.close();
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// The memo's every line on A4 paper: the printout of a listed run holds as
// many pages as its lines need.
async function printout() {
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile));
        await run(page, listed("2000"));
        const pdf = Buffer.from(await page.pdf({ format: "A4" })).toString("latin1");
        const pages = (pdf.match(/\/Type\s*\/Page[^s]/g) ?? []).length;
        // 2005 lines of 13 pixels on pages of at most 297 mm - 30 mm of margins.
        const kPixelsPerPage = (297 - 30) / 25.4 * 96;
        assert.ok(pages >= Math.ceil(2005 * 13 / kPixelsPerPage), `${pages} pages`);
    } finally {
        await browser.close();
    }
}

// The probability tree on the narrowest phone (320 x 568 with touch): no
// sideways scrolling, neither of the page nor of the tree's box; every box
// of the tree and every line of text in it inside the tree's box, a box's
// lines inside the box, every cell of its tables inside theirs; the tree's
// text no smaller than the body's.
async function treeOnPhone() {
    const browser = await launch();
    try {
        const page = await screenPage(browser, { width: 320, height: 568, touch: true });
        await run(page, hidden("10000"));
        const faults = await page.evaluate(() => {
            const faults = [];
            const byId = (id) => document.getElementById(id);
            const root = document.documentElement;
            if (root.scrollWidth > root.clientWidth) faults.push(`page scrolls sideways: ${root.scrollWidth}`);
            for (const id of ["TreeBox", "TreeTableScroll"]) {
                const e = byId(id);
                if (e.scrollWidth > e.clientWidth) faults.push(`${id} scrolls sideways: ${e.scrollWidth} > ${e.clientWidth}`);
            }
            const inside = (what, r, outer) => {
                if (r.left < outer.left - 0.5 || r.right > outer.right + 0.5 || r.top < outer.top - 0.5 ||
                    r.bottom > outer.bottom + 0.5) faults.push(`${what} outside: ${r.left}..${r.right}`);
            };
            const treeBox = byId("TreeBox").getBoundingClientRect();
            for (const e of byId("TreeBox").querySelectorAll("rect, text, p")) {
                inside(e.textContent || e.tagName, e.getBoundingClientRect(), treeBox);
            }
            for (const branch of byId("Tree").querySelectorAll(".branch")) {
                const r = branch.querySelector("rect").getBoundingClientRect();
                for (const t of branch.querySelectorAll("text")) inside(t.textContent, t.getBoundingClientRect(), r);
            }
            const tables = byId("TreeTableScroll").getBoundingClientRect();
            for (const td of byId("TreeTableScroll").querySelectorAll("td")) {
                inside(td.textContent, td.getBoundingClientRect(), tables);
                if (td.scrollWidth > td.clientWidth + 1) faults.push(`${td.textContent} cut`);
            }
            const body = parseFloat(getComputedStyle(document.body).fontSize);
            const scale = byId("Tree").getScreenCTM().a;
            for (const t of byId("Tree").querySelectorAll("text")) {
                const size = scale * parseFloat(getComputedStyle(t).fontSize);
                if (size < body - 0.01) faults.push(`${t.textContent} at ${size}px under the body's ${body}px`);
            }
            return faults;
        });
        assert.deepEqual(faults, []);
    } finally {
        await browser.close();
    }
}

// The printout on A4 and on Letter: the chart's explanation, folded on the
// screen, whole; the tree whole, its "6. Wurf" boxes and the chances after
// five heads, under its heading on one page; every word inside the
// printable width, 15 mm from each edge.
async function printedTree() {
    const browser = await launch();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-print-"));
    try {
        const page = await open(browser, pageUrl(pageFile));
        await run(page, hidden("10000"));
        assert.equal(await page.$eval("#ChartExplanation", (d) => d.open), false);
        const explanation = await page.$$eval("#ChartExplanationText p", (ps) => ps.map((p) => p.textContent));
        const boxes = await page.$$eval("#Tree .branch", (gs) => gs.map((g) => [...g.querySelectorAll("text")]
            .map((t) => t.textContent).join(" ")));
        const afterFive = await page.$$eval("#TreeBox .after-five", (ps) => ps.map((p) => p.textContent));
        assert.equal(explanation.length, 6);
        assert.equal(boxes.filter((b) => b.startsWith("6. Wurf")).length, 3);
        // Printed once the chart is drawn for the width its box took when it
        // was shown, not while its markup is replaced.
        await page.waitForFunction(() => Math.floor(document.getElementById("ChartBox").clientWidth) ===
            Math.floor(document.getElementById("Chart").viewBox.baseVal.width));
        const kMargin = 15 / 25.4 * 72;
        for (const format of ["A4", "Letter"]) {
            const file = path.join(folder, `${format}.pdf`);
            fs.writeFileSync(file, await page.pdf({ format }));
            const { stdout: text } = await promisify(execFile)("pdftotext", [file, "-"]);
            // Ligatures and superscripts read back as the letters and digits they are.
            const words = (t) => t.normalize("NFKC").replace(/\s+/g, " ");
            const flat = words(text);
            for (const shown of [await page.$eval("#ChartExplanationTitle", (s) => s.textContent), ...explanation,
                ...afterFive]) {
                assert.ok(flat.includes(words(shown)), `${format}: ${shown}`);
            }
            for (const box of boxes) assert.ok(flat.includes(box), `${format}: box ${box}`);
            // The tree's heading on the page of its first box.
            const pages = text.split("\f").map(words);
            const headed = pages.findIndex((p) => p.includes("Der Wahrscheinlichkeitsbaum"));
            assert.ok(headed >= 0 && pages[headed].includes(words(boxes[0])), `${format}: heading on page ${headed}`);
            const { stdout: bbox } = await promisify(execFile)("pdftotext", ["-bbox", file, "-"]);
            for (const [, width, body] of bbox.matchAll(/<page width="([\d.]+)"[^>]*>([\s\S]*?)<\/page>/g)) {
                for (const [, xMin, xMax, word] of body.matchAll(/<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</g)) {
                    assert.ok(+xMin >= kMargin - 1 && +xMax <= +width - kMargin + 1, `${format}: ${word} at ${xMin}..${xMax}`);
                }
            }
        }
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// A phone-sized browser with touch: the runs by taps give the command
// line's report, and the error box closes by a tap on OK.
async function touch() {
    const browser = await launch();
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
        await page.goto(pageUrl(pageFile));
        await page.waitForFunction(() => document.body.dataset.state === "ready");
        assert.equal(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), true);
        const runs = [listed("10"), hidden("abc"), hidden("10000"), listed("3")];
        const errors = [];
        for (const r of runs) {
            await page.tap("#Edit1");
            await page.$eval("#Edit1", (e) => e.select());
            await page.keyboard.press("Backspace");
            await page.keyboard.sendCharacter(r.count);
            if (await page.$eval("#CheckBox1", (c) => c.checked) !== r.listed) await page.tap("#CheckBox1Label");
            await page.tap("#Button1");
            await page.waitForFunction(() => !document.getElementById("Button1").disabled);
            if (await page.$eval("#ErrorBox", (d) => d.open)) {
                errors.push(await page.$eval("#ErrorText", (p) => p.textContent));
                await page.tap("#ErrorOK");
                await page.waitForFunction(() => !document.getElementById("ErrorBox").open);
            }
        }
        const expected = await cliReport(cli, runs);
        assert.equal(await memoText(page), expected.lines);
        assert.deepEqual(errors, expected.errors);
    } finally {
        await browser.close();
    }
}

// A full memo is no dead end: a listed run that fills it keeps the lines
// that fit, says once that the memo is full, and still brings its
// evaluation and the generator's state; later runs go on, and once the memo
// is emptied (Ctrl+A, Delete) it takes their lines again.
async function fullMemo() {
    const runs = [listed("1200000"), hidden("10000"), hidden("10000")];
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile));
        const kFull = "Text exceeds memo capacity.";
        const shown = [];
        for (const r of runs.slice(0, 2)) {
            assert.equal(await run(page, r, { timeout: 240000 }), kFull, r.count);
            shown.push(await page.$eval("#RunStatus", (s) => s.textContent));
        }
        const expected = await cliReport(cli, runs);
        const evaluations = expected.lines.split("\n").filter((l) => l.startsWith("Häufigkeit mit welcher"));
        assert.deepEqual(shown, evaluations.slice(0, 2).map((e) => `${e} ${kFull}`));
        // Each run's lines up to the first that does not fit, each line
        // break counting as one character.
        const kCapacity = 64 * 1024 * 1024;
        const runLines = expected.lines.split(/(?<=\nHäufigkeit mit welcher[^\n]*\n)/);
        let fitting = "";
        for (const lines of runLines.slice(0, 2)) {
            for (const line of lines.match(/[^\n]*\n/g)) {
                if (fitting.length + line.length > kCapacity) break;
                fitting += line;
            }
        }
        const memo = await memoText(page);
        assert.ok(memo.length > 60 * 1024 * 1024, `${memo.length} characters`);
        assert.ok(memo === fitting, `the memo holds ${memo.length} characters, ${fitting.length} expected`);
        // Emptied by Ctrl+A, Delete, which marks the whole memo instead of
        // having the browser select every block of it.
        await page.click("#Memo1");
        await pressWithControl(page, "KeyA");
        await page.keyboard.press("Delete");
        assert.equal(await memoText(page), "");
        assert.equal(await run(page, runs[2]), null);
        assert.equal(await memoText(page), expected.lines.split("\n").slice(-6).join("\n"));
    } finally {
        await browser.close();
    }
}

// A pupil who scrolls up in the memo during a run, to read, is left there
// when the run's lines come in below; the next run brings the memo's end
// into sight again.
async function readingDuringRun() {
    const browser = await launch();
    try {
        // One worker, so that the largest run takes seconds in every browser
        // on every machine, long enough to scroll during it.
        const page = await open(browser, pageUrl(pageFile, 1));
        await run(page, listed("300"));
        // The largest run, which shows its progress for some seconds.
        await typeCount(page, "2147483647");
        await setListed(page, false);
        await page.click("#Button1");
        await page.waitForFunction(() => !document.getElementById("Progress").hidden);
        const middle = await page.$eval("#Memo1", (m) => {
            const r = m.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        await page.mouse.move(middle.x, middle.y);
        await page.mouse.wheel({ deltaY: -2000 });
        // Where the wheel left the memo, once it stands still.
        let top = -1;
        for (let still = 0; still < 5; ++still) {
            const now = await page.$eval("#Memo1", (m) => m.scrollTop);
            if (Math.abs(now - top) > 0.5) still = 0;
            top = now;
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
        }
        const geometry = () => page.evaluate(lastLineGeometry);
        assert.equal(await page.$eval("#Button1", (b) => b.disabled), true, "the run goes on");
        assert.equal((await geometry()).inSight, false);
        assert.equal(await finishRun(page, { timeout: 240000 }), null);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        assert.ok(Math.abs(await page.$eval("#Memo1", (m) => m.scrollTop) - top) <= 1, "left where the wheel put it");
        assert.equal((await geometry()).inSight, false);
        await run(page, listed("10"));
        await lastLineInSight(page, "after the next run");
    } finally {
        await browser.close();
    }
}

const kGroups = {
    screens, tabStops, accessibility, keeping, printout, touch, fullMemo, readingDuringRun, treeOnPhone, printedTree,
};
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
await kGroups[group]();
console.log(`${group}: passed`);
