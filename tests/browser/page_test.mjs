// The browser page against the command line and the window's description,
// through real key and mouse events in headless Chromium.
//
//   node page_test.mjs GROUP PAGE CLI FORM
//
// GROUP is one of the groups below; PAGE the built muenzexperiment.html,
// CLI muenzexperiment-cli, FORM the window's description ui/Form.ui.
import assert from "node:assert/strict";
import { exitUnlessRunnable } from "./runnable.mjs";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [group, pageFile, cli, formFile] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const {
    browserName, cliReport, finishRun, launch, memoText, open, pageUrl, run, serve, setListed, typeCount,
} = await import("./harness.mjs");

const listed = (count) => ({ count, listed: true });
const hidden = (count) => ({ count, listed: false });

// Sequences of runs, each from a fresh page load: the public cases, the
// failures, hexadecimal, blanks, listed and unlisted, and runs that go on
// from a failed one.
const kSequences = [
    [listed("10"), hidden("10000"), hidden("10000")],
    [hidden("1000"), hidden("0"), hidden("-5"), listed("10")],
    [hidden("abc"), listed("10"), hidden("")],
    [listed("5"), listed("1"), listed("1")],
    [hidden("007"), listed("$10"), hidden(" 42"), listed("+5"), hidden("x10"), hidden("0X1f"), hidden("-0")],
    [hidden("10000 "), hidden("\t5"), hidden("2147483648"), hidden("-2147483649"), hidden("$100000000"),
        hidden("-$10"), hidden("1e3"), hidden("1,0"), hidden("10 000"), hidden("$FFFFFFFF"), hidden("$000000001")],
    [listed("104"), hidden("3000000"), listed("3")],
    [listed("20000"), hidden("123456789"), listed("2")],
];

async function runsMatchTheCommandLine() {
    const browser = await launch();
    try {
        for (const runs of kSequences) {
            const page = await open(browser, pageUrl(pageFile));
            const errors = [];
            for (const r of runs) {
                const error = await run(page, r);
                if (error !== null) errors.push(error);
            }
            const expected = await cliReport(cli, runs);
            const what = `runs: ${JSON.stringify(runs)}`;
            assert.equal(await memoText(page), expected.lines, what);
            assert.deepEqual(errors, expected.errors, what);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// The same report and the same generator afterwards for 1, 2 and 3 workers:
// a run shared out over several rounds, then a listed one.
async function workersAgree() {
    const runs = [hidden("40000000"), listed("20")];
    const expected = await cliReport(cli, runs);
    const browser = await launch();
    try {
        for (const workers of [1, 2, 3]) {
            const page = await open(browser, pageUrl(pageFile, workers));
            for (const r of runs) assert.equal(await run(page, r), null, `workers: ${workers}`);
            assert.equal(await memoText(page), expected.lines, `workers: ${workers}`);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// A browser without workers runs on the page's thread; helpers that cannot
// start, and a runner that fails as it loads, leave the report as it is.
async function withoutWorkers() {
    const runs = [hidden("40000000"), listed("20"), hidden("abc")];
    const expected = await cliReport(cli, runs);
    const kBrowsers = {
        "no Worker": () => { delete window.Worker; },
        "only one worker starts": () => {
            const Real = window.Worker;
            let started = 0;
            window.Worker = function (url) {
                if (++started > 1) throw new DOMException("no more", "SecurityError");
                return new Real(url);
            };
        },
        "the runner fails to load": () => {
            const Real = window.Worker;
            let started = 0;
            window.Worker = function (url) {
                return new Real(++started === 1 ? URL.createObjectURL(new Blob(["throw 1"])) : url);
            };
        },
    };
    const browser = await launch();
    try {
        for (const [what, setUp] of Object.entries(kBrowsers)) {
            const page = await browser.newPage();
            await page.evaluateOnNewDocument(setUp);
            await page.goto(pageUrl(pageFile, 3));
            await page.waitForFunction(() => document.body.dataset.state === "ready");
            const errors = [];
            for (const r of runs) errors.push(await run(page, r));
            assert.equal(await memoText(page), expected.lines, what);
            assert.deepEqual(errors.filter((e) => e !== null), expected.errors, what);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// The error box: the message with its ".", the application title, each
// closing key, the lines before the error kept, the page going on.
async function errorBox() {
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile));
        const cases = [
            { count: "abc", key: "Enter", text: "'abc' is not a valid integer value." },
            { count: "", key: " ", text: "'' is not a valid integer value." },
            { count: "0", key: "Escape", text: "Invalid floating point operation." },
        ];
        for (const c of cases) {
            await typeCount(page, c.count);
            await page.click("#Button1");
            await page.waitForFunction(() => document.getElementById("ErrorBox").open);
            const box = await page.evaluate(() => ({
                text: document.getElementById("ErrorText").textContent,
                title: document.getElementById("ErrorTitle").textContent,
                focus: document.activeElement.id,
                modal: document.getElementById("ErrorBox").matches(":modal"),
            }));
            assert.deepEqual(box, { text: c.text, title: "muenzexperiment", focus: "ErrorOK", modal: true },
                `count: ${c.count}`);
            // The button under the box takes no click while it is up.
            const before = await memoText(page);
            await page.click("#Button1").catch(() => {});
            await page.keyboard.press(c.key);
            await page.waitForFunction(() => !document.getElementById("ErrorBox").open);
            assert.equal(await memoText(page), before, `count: ${c.count}`);
            assert.equal(await page.evaluate(() => document.activeElement.id), "Button1", `count: ${c.count}`);
        }
        // Four evaluation lines of the run of 0 stay; the next run works.
        assert.equal(await run(page, listed("10")), null);
        const expected = await cliReport(cli, [hidden("abc"), hidden(""), hidden("0"), listed("10")]);
        assert.equal(await memoText(page), expected.lines);
    } finally {
        await browser.close();
    }
}

// Focus starts on Button1; Tab goes Button1, Edit1 (all selected), Memo1,
// CheckBox1, then on to the rest of the page, Shift+Tab back; Enter presses
// the button only while it has the focus.
async function focusAndKeys() {
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile));
        const focused = () => page.evaluate(() => {
            const e = document.activeElement;
            const selected = e.id === "Edit1" ? e.selectionEnd - e.selectionStart === e.value.length : null;
            return { id: e.id, selected };
        });
        assert.deepEqual(await focused(), { id: "Button1", selected: null });
        for (const id of ["Edit1", "Memo1", "CheckBox1"]) {
            await page.keyboard.press("Tab");
            assert.deepEqual(await focused(), { id, selected: id === "Edit1" ? true : null }, `Tab to ${id}`);
        }
        await page.keyboard.press("Tab");
        assert.ok(!["Button1", "Edit1", "Memo1", "CheckBox1"].includes((await focused()).id), "Tab past CheckBox1");
        for (const id of ["CheckBox1", "Memo1", "Edit1", "Button1"]) {
            await page.keyboard.down("Shift");
            await page.keyboard.press("Tab");
            await page.keyboard.up("Shift");
            assert.equal((await focused()).id, id, `Shift+Tab to ${id}`);
        }
        await page.keyboard.press("Tab");
        await page.keyboard.press("Tab");
        // In the memo Enter starts a line; in the edit box it does nothing.
        await page.keyboard.press("Enter");
        assert.match(await memoText(page), /^\n+$/);
        await page.keyboard.press("Backspace");
        await page.keyboard.press("Backspace");
        await page.keyboard.type("x");
        assert.equal(await memoText(page), "x");
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        assert.equal((await focused()).id, "Edit1");
        await page.keyboard.press("Enter");
        assert.equal(await page.$eval("#Button1", (b) => b.disabled), false);
        assert.equal(await memoText(page), "x");
        // Enter on the button runs; the run's lines start on a line of their
        // own after the user's text.
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        await page.keyboard.press("Enter");
        await finishRun(page);
        assert.equal(await memoText(page), "x\n" + (await cliReport(cli, [hidden("10000")])).lines);
        assert.equal((await focused()).id, "Button1");
    } finally {
        await browser.close();
    }
}

// The controls where the window's description puts them, with its captions
// and texts, the labels tied to their controls, the page's title the
// window's caption.
async function layout() {
    const form = fs.readFileSync(formFile, "utf8");
    const widgets = {};
    for (const m of form.matchAll(/<widget class="(T(?!Form)\w+)" name="(\w+)">([\s\S]*?)<\/widget>/g)) {
        const rect = /<x>(\d+)<\/x>\s*<y>(\d+)<\/y>\s*<width>(\d+)<\/width>\s*<height>(\d+)<\/height>/.exec(m[3]);
        const text = /<property name="(?:Caption|Text)">\s*<string>([^<]*)<\/string>/.exec(m[3]);
        if (rect) widgets[m[2]] = { rect: rect.slice(1).map(Number), text: text ? text[1] : "" };
    }
    const caption = /<widget class="TForm1"[\s\S]*?<property name="Caption">\s*<string>([^<]*)</.exec(form)[1];
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile));
        const shown = await page.evaluate(() => {
            const form = document.getElementById("Form1").getBoundingClientRect();
            const box = (id) => {
                const element = id === "CheckBox1" ? document.getElementById("CheckBox1Box") : document.getElementById(id);
                const r = element.getBoundingClientRect();
                return [r.left - form.left, r.top - form.top, r.width, r.height].map(Math.round);
            };
            const label = (id) => document.querySelector(`label[for="${id}"]`)?.textContent;
            return {
                title: document.title,
                Label1: { box: box("Label1"), text: document.getElementById("Label1").textContent },
                Label2: { box: box("Label2"), text: document.getElementById("Label2").textContent },
                Button1: { box: box("Button1"), text: document.getElementById("Button1").textContent },
                Edit1: { box: box("Edit1"), text: document.getElementById("Edit1").value, label: label("Edit1") },
                Memo1: { box: box("Memo1"), text: document.getElementById("Memo1").textContent,
                    label: document.getElementById(document.getElementById("Memo1").getAttribute("aria-labelledby")).textContent },
                CheckBox1: { box: box("CheckBox1"), text: label("CheckBox1"),
                    checked: document.getElementById("CheckBox1").checked },
            };
        });
        assert.equal(shown.title, caption);
        // The edit box moves aside for a label wider than the description's,
        // by a gap of kLabelGap at most.
        const kLabelGap = 8;
        const label1Right = shown.Label1.box[0] + shown.Label1.box[2];
        const edit1Left = shown.Edit1.box[0];
        assert.ok(edit1Left >= label1Right && edit1Left <= Math.max(widgets.Edit1.rect[0], label1Right + kLabelGap),
            `Edit1 at ${edit1Left}, its label ending at ${label1Right}`);
        for (const name of ["Label1", "Label2", "Button1", "Edit1", "Memo1", "CheckBox1"]) {
            const w = widgets[name];
            const labels = name.startsWith("Label");
            // A label sizes itself to its caption: only its place is fixed.
            const expected = labels ? w.rect.slice(0, 2) : name === "Edit1" ? [edit1Left, ...w.rect.slice(1)] : w.rect;
            assert.deepEqual(labels ? shown[name].box.slice(0, 2) : shown[name].box, expected, name);
            assert.equal(shown[name].text, w.text, name);
        }
        assert.equal(shown.Edit1.label, widgets.Label1.text);
        assert.equal(shown.Memo1.label, widgets.Label2.text);
        assert.equal(shown.CheckBox1.checked, false);
        // A line wider than the memo wraps; the memo never scrolls sideways.
        await page.click("#Memo1");
        await page.keyboard.type("Versuch ".repeat(40));
        assert.deepEqual(await page.$eval("#Memo1", (m) => [m.scrollWidth <= m.clientWidth, m.scrollHeight > 13 * 3]),
            [true, true]);
        // What a screen reader names the controls, as Chromium's accessibility
        // tree gives them (Firefox has no protocol for it).
        if (browserName !== "chromium") return;
        const names = {};
        for (const id of ["Edit1", "Memo1", "CheckBox1", "Button1"]) {
            const node = await page.accessibility.snapshot({ root: await page.$(`#${id}`) });
            names[id] = [node.role, node.name];
        }
        assert.deepEqual(names, {
            Edit1: ["textbox", widgets.Label1.text.trim()],
            Memo1: ["textbox", widgets.Label2.text.trim()],
            CheckBox1: ["checkbox", widgets.CheckBox1.text],
            Button1: ["button", widgets.Button1.text],
        });
    } finally {
        await browser.close();
    }
}

// The decimal separator of the browser's language, as the command line
// takes it from the locale, and again after the language changes.
async function decimalSeparator() {
    const cases = [
        { language: "de-DE", locale: "de_DE.UTF-8" },
        { language: "en-US", locale: "en_US.UTF-8" },
        { language: "fr-CH", locale: "fr_CH.UTF-8" },
    ];
    const runs = [hidden("10000"), hidden("1000")];
    for (const c of cases) {
        const browser = await launch({ language: c.language });
        try {
            const page = await open(browser, pageUrl(pageFile));
            for (const r of runs) await run(page, r);
            assert.equal(await memoText(page), (await cliReport(cli, runs, { locale: c.locale })).lines,
                `language: ${c.language}`);
        } finally {
            await browser.close();
        }
    }
    // The next run after a change of language takes its separator.
    const browser = await launch({ language: "en-US" });
    try {
        const page = await open(browser, pageUrl(pageFile));
        await run(page, runs[0]);
        await page.evaluate(() => {
            Object.defineProperty(navigator, "language", { get: () => "de-DE", configurable: true });
            dispatchEvent(new Event("languagechange"));
        });
        await run(page, runs[1]);
        const english = await cliReport(cli, runs, { locale: "en_US.UTF-8" });
        const german = await cliReport(cli, runs, { locale: "de_DE.UTF-8" });
        const lines = (text) => text.split("\n");
        assert.deepEqual(lines(await memoText(page)), [...lines(english.lines).slice(0, 5), ...lines(german.lines).slice(5)]);
    } finally {
        await browser.close();
    }
}

// The file, under 480 KB (the core, the class's part and the QR code's
// encoder), copied alone into an empty folder and opened from
// there, and served from 127.0.0.1: the same report, and not one request
// but the page's own.
async function loading() {
    const kMostBytes = 480 * 1024;
    assert.ok(fs.statSync(pageFile).size < kMostBytes, `the page has ${fs.statSync(pageFile).size} bytes`);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-page-"));
    const copy = path.join(folder, "muenzexperiment.html");
    fs.copyFileSync(pageFile, copy);
    const server = await serve(pageFile);
    const runs = [listed("10"), hidden("10000")];
    const expected = await cliReport(cli, runs);
    const browser = await launch();
    try {
        for (const url of [pageUrl(copy), server.url]) {
            const page = await browser.newPage();
            const requests = [];
            await page.setRequestInterception(true);
            page.on("request", (request) => {
                requests.push(request.url());
                if (request.url() === url) request.continue();
                else request.abort();
            });
            await page.goto(url);
            await page.waitForFunction(() => document.body.dataset.state === "ready");
            for (const r of runs) assert.equal(await run(page, r), null, url);
            assert.equal(await memoText(page), expected.lines, url);
            // Firefox does not show WebDriver BiDi its loads of file: URLs.
            const own = browserName === "firefox" && url.startsWith("file:") ? [] : [url];
            assert.deepEqual(requests.filter((u) => !u.startsWith("blob:")), own);
            await page.close();
        }
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// The largest run with one worker: while it goes on, the page scrolls,
// takes clicks and shows its progress, Button1 stays disabled; the page
// closes in the middle of it.
async function responsive() {
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile, 1));
        await run(page, listed("300"));
        await typeCount(page, "2147483647");
        await setListed(page, false);
        await page.click("#Button1");
        await page.waitForFunction(() => !document.getElementById("Progress").hidden);
        await page.click("#CheckBox1");
        await page.$eval("#Memo1", (m) => { m.scrollTop = 0; });
        const during = await page.evaluate(() => ({
            checked: document.getElementById("CheckBox1").checked,
            scrollTop: document.getElementById("Memo1").scrollTop,
            disabled: document.getElementById("Button1").disabled,
        }));
        assert.deepEqual(during, { checked: true, scrollTop: 0, disabled: true });
        await page.waitForFunction(() => document.getElementById("Progress").value > 0);
        await page.close();
    } finally {
        await browser.close();
    }
}

const kGroups = {
    runsMatchTheCommandLine, workersAgree, withoutWorkers, errorBox, focusAndKeys, layout, decimalSeparator, loading, responsive,
};
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
await kGroups[group]();
console.log(`${group}: passed`);
