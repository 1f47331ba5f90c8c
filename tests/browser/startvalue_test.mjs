// The page's start value and the address that sets up a run, through real
// key and mouse events: "Neu beginnen" with a start value gives the command
// line's report and csv records from --seed with it, the address's settings
// go into the controls or are named in a note, and the link of the current
// settings sets the page up as it was.
//
//   node startvalue_test.mjs GROUP PAGE CLI
import assert from "node:assert/strict";
import { exitUnlessRunnable } from "./runnable.mjs";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [group, pageFile, cli] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const {
    cliCsv, cliReport, downloaded, finishRun, launch, memoText, open, pageUrl, run, typeInto,
} = await import("./harness.mjs");

const listed = (count) => ({ count, listed: true });
const hidden = (count) => ({ count, listed: false });

const fresh = (k) => `Der nächste Versuch zieht vom Startwert ${k} an, vom Anfang seiner Folge.`;
const goesOn = (k) => `Der nächste Versuch zieht weiter in der Folge des Startwerts ${k}.`;
const startStatus = (page) => page.$eval("#StartStatus", (p) => p.textContent);
const runStatus = (page) => page.$eval("#RunStatus", (p) => p.textContent);

// Waits until the start value's line says `text`.
const startStatusIs = (page, text) =>
    page.waitForFunction((t) => document.getElementById("StartStatus").textContent === t, {}, text);

// Types `text` into the start value's field and clicks "Neu beginnen"; waits
// for the runner's answer, the line of the start value that it gives or the
// field marked.
async function restart(page, text, expectedStatus) {
    await typeInto(page, "#StartValue", text);
    await page.click("#Restart");
    if (expectedStatus !== undefined) await startStatusIs(page, expectedStatus);
    else await page.waitForFunction(() => document.getElementById("StartValue").getAttribute("aria-invalid") === "true");
}

// Saves the runs as csv with the page's button; its text.
async function savedCsv(page, folder) {
    await page.click("#SaveCsv");
    const name = "muenzexperiment-versuche.csv";
    const text = (await downloaded(folder, name)).toString("utf8");
    fs.rmSync(path.join(folder, name));
    return text;
}

// Runs from the first start value, then from another one after "Neu
// beginnen", each on a fresh page: the memo holds the command line's report
// of both parts and the saved csv its records from both start values, the
// header once; from 3000000 on, a run is shared out over the workers.
const kStartValues = [0, 1, 7, 2147483648, 4294967295];
const kBefore = [hidden("1000")];
const kAfter = [listed("10"), hidden("10000"), hidden("abc"), hidden("0"), hidden("3000000"), listed("3")];

async function startValuesMatchTheCommandLine() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-startvalue-"));
    const browser = await launch({ downloads: folder });
    try {
        for (const k of kStartValues) {
            const what = `start value ${k}`;
            const page = await open(browser, pageUrl(pageFile, 2));
            assert.equal(await startStatus(page), fresh(1), what);
            for (const r of kBefore) assert.equal(await run(page, r), null, what);
            assert.equal(await startStatus(page), goesOn(1), what);
            await restart(page, String(k), fresh(k));
            for (const r of kAfter) await run(page, r);
            assert.equal(await startStatus(page), goesOn(k), what);
            const before = await cliReport(cli, kBefore);
            const after = await cliReport(cli, kAfter, { seed: k });
            assert.equal(await memoText(page), before.lines + after.lines, what);
            const csvBefore = await cliCsv(cli, kBefore.map((r) => r.count));
            const csvAfter = await cliCsv(cli, kAfter.map((r) => r.count), { seed: k });
            const header = csvAfter.slice(0, csvAfter.indexOf("\n") + 1);
            assert.equal(await savedCsv(page, folder), csvBefore + csvAfter.slice(header.length), what);
            // The chart keeps the runs from before the restart: those that
            // ended with their evaluation, whose records have a quotient.
            const evaluated = (csvBefore + csvAfter.slice(header.length)).split("\n").slice(1, -1)
                .map((record) => record.split(",")).filter((fields) => fields[5] !== "").map((fields) => fields[0]);
            const legend = await page.$$eval("#Chart .legend-run", (ts) => ts.map((t) => t.textContent));
            assert.deepEqual(legend, evaluated.reverse(), what);
            await page.close();
        }
        // Straight after load, the same as the command line's --seed.
        const page = await open(browser, pageUrl(pageFile));
        await restart(page, "4294967295", fresh(4294967295));
        for (const r of kAfter) await run(page, r);
        assert.equal(await savedCsv(page, folder), await cliCsv(cli, kAfter.map((r) => r.count), { seed: 4294967295 }));
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// A field whose text is no start value gives a note that names the text and
// the range, marks the field and changes nothing; blanks around a start
// value are no fault; "Zufällig" fills the field with a start value that
// "Neu beginnen" takes.
async function startValueField() {
    const browser = await launch();
    try {
        const page = await open(browser, pageUrl(pageFile));
        for (const text of ["abc", "-1", "4294967296", "", "1e3"]) {
            await restart(page, text);
            assert.equal(await runStatus(page), `„${text}“ ist kein Startwert: Ein Startwert ist eine ganze Zahl ` +
                "von 0 bis 4294967295. Der Zufallsgenerator zieht weiter wie bisher.", text);
            assert.equal(await startStatus(page), fresh(1), text);
            assert.equal(await page.$eval("#ErrorBox", (d) => d.open), false, text);
            // Typing clears the mark.
            await page.click("#StartValue");
            await page.keyboard.press("End");
            await page.keyboard.sendCharacter("9");
            assert.equal(await page.$eval("#StartValue", (f) => f.hasAttribute("aria-invalid")), false, text);
        }
        assert.equal(await run(page, hidden("10000")), null);
        assert.equal(await memoText(page), (await cliReport(cli, [hidden("10000")])).lines);

        await restart(page, " 42 ", fresh(42));
        assert.equal(await page.$eval("#StartValue", (f) => f.hasAttribute("aria-invalid")), false);
        assert.equal(await run(page, listed("300")), null);
        const expected = (await cliReport(cli, [hidden("10000")])).lines + (await cliReport(cli, [listed("300")], { seed: 42 })).lines;
        assert.equal(await memoText(page), expected);

        const drawn = [];
        for (let i = 0; i < 3; ++i) {
            await page.click("#RandomStart");
            drawn.push(await page.$eval("#StartValue", (f) => f.value));
        }
        for (const value of drawn) assert.ok(/^(0|[1-9]\d*)$/.test(value) && Number(value) <= 4294967295, value);
        assert.ok(new Set(drawn).size > 1, `random start values ${drawn}`);
        await page.click("#Restart");
        await startStatusIs(page, fresh(drawn.at(-1)));
        assert.equal(await run(page, hidden("1000")), null);
        assert.ok((await memoText(page)).endsWith((await cliReport(cli, [hidden("1000")], { seed: drawn.at(-1) })).lines));
    } finally {
        await browser.close();
    }
}

// The address's settings: valid ones go into the controls, the generator
// draws from the start value from the first run, and the line says so;
// invalid ones are named in the status line and ignored, with no error box;
// missing ones leave the defaults. ?workers= and ?ansicht= still hold.
const kNotes = {
    count: (t) => `anzahl=„${t}“ in der Adresse ist keine Anzahl von 0 bis 2147483647 und bleibt unbeachtet.`,
    listed: (t) => `liste=„${t}“ in der Adresse ist weder 0 noch 1 und bleibt unbeachtet.`,
    startValue: (t) => `startwert=„${t}“ in der Adresse ist kein Startwert von 0 bis 4294967295 und bleibt unbeachtet.`,
};
const kAddresses = [
    { query: "", count: "10000", listed: false, startValue: "1", note: "" },
    { query: "?anzahl=300&liste=1&startwert=7", count: "300", listed: true, startValue: "7", note: "" },
    { query: "?startwert=4294967295&liste=0&anzahl=0", count: "0", listed: false, startValue: "4294967295", note: "" },
    { query: "?workers=2&ansicht=beamer&anzahl=3000000&startwert=0", count: "3000000", listed: false, startValue: "0",
        note: "", projector: true },
    { query: "?startwert=%2042", count: "10000", listed: false, startValue: " 42", note: "" },
    { query: "?anzahl=abc&liste=2&startwert=-1", count: "10000", listed: false, startValue: "1",
        note: [kNotes.count("abc"), kNotes.listed("2"), kNotes.startValue("-1")].join(" ") },
    { query: "?anzahl=1e3&liste=1&startwert=4294967296", count: "10000", listed: true, startValue: "1",
        note: [kNotes.count("1e3"), kNotes.startValue("4294967296")].join(" ") },
    { query: "?anzahl=10%20000&liste=true", count: "10000", listed: false, startValue: "1",
        note: [kNotes.count("10 000"), kNotes.listed("true")].join(" ") },
    { query: "?anzahl=2147483648&startwert=", count: "10000", listed: false, startValue: "1",
        note: [kNotes.count("2147483648"), kNotes.startValue("")].join(" ") },
    { query: `?anzahl=${encodeURIComponent("<img src=x onerror=alert(1)>")}`, count: "10000", listed: false,
        startValue: "1", note: kNotes.count("<img src=x onerror=alert(1)>") },
];

async function addressSetsUpTheRun() {
    const browser = await launch();
    try {
        for (const a of kAddresses) {
            const what = `address ${a.query}`;
            const page = await open(browser, pageUrl(pageFile) + a.query);
            const shown = await page.evaluate(() => ({
                count: document.getElementById("Edit1").value,
                listed: document.getElementById("CheckBox1").checked,
                startValue: document.getElementById("StartValue").value,
                note: document.getElementById("RunStatus").textContent,
                markup: document.getElementById("RunStatus").children.length,
                errorBox: document.getElementById("ErrorBox").open,
                projector: document.documentElement.dataset.view === "projector",
            }));
            assert.deepEqual(shown, {
                count: a.count, listed: a.listed, startValue: a.startValue, note: a.note, markup: 0, errorBox: false,
                projector: a.projector === true,
            }, what);
            const k = a.startValue.trim();
            assert.equal(await startStatus(page), fresh(k), what);
            // The first run draws from the start value.
            await page.click("#Button1");
            const error = await finishRun(page);
            const r = { count: a.count, listed: a.listed };
            const expected = await cliReport(cli, [r], { seed: k });
            assert.equal(await memoText(page), expected.lines, what);
            assert.deepEqual(error === null ? [] : [error], expected.errors, what);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// The link that "Link teilen" shows, its box closed again.
async function sharedLink(page) {
    await page.click("#ShareLink");
    await page.waitForFunction(() => document.getElementById("ShareBox").open);
    const link = await page.$eval("#ShareLinkText", (p) => p.textContent);
    await page.click("#ShareClose");
    await page.waitForFunction(() => !document.getElementById("ShareBox").open);
    return link;
}

// The link of the current settings: the page's address without its query
// and fragment and the three settings; opened, it sets the page up with
// them again.
async function settingsLinkSetsThePageUp() {
    const browser = await launch();
    try {
        const page = await open(browser, `${pageUrl(pageFile, 2)}#unten`);
        await typeInto(page, "#Edit1", "1234");
        await page.click("#CheckBox1");
        await typeInto(page, "#StartValue", "42");
        const link = await sharedLink(page);
        const base = pageUrl(pageFile);
        assert.equal(link, `${base}?anzahl=1234&liste=1&startwert=42`);
        const copy = await open(browser, link);
        assert.deepEqual(await copy.evaluate(() => ["Edit1", "StartValue"].map((id) => document.getElementById(id).value)
            .concat(document.getElementById("CheckBox1").checked)), ["1234", "42", true]);
        assert.equal(await startStatus(copy), fresh(42));
        // A count text that is no plain count travels encoded, and comes back
        // as a note.
        await typeInto(copy, "#Edit1", "10 000&x=1");
        await copy.click("#CheckBox1");
        const odd = await sharedLink(copy);
        assert.equal(odd, `${base}?anzahl=10+000%26x%3D1&liste=0&startwert=42`);
        const third = await open(browser, odd);
        assert.equal(await runStatus(third), kNotes.count("10 000&x=1"));
        assert.equal(await third.$eval("#CheckBox1", (c) => c.checked), false);
    } finally {
        await browser.close();
    }
}

// A runner lost in a run after "Neu beginnen" (an error thrown in it over
// the DevTools protocol, which WebDriver BiDi has not): the new runner goes
// on in the sequence of the start value, and the records after it name it.
async function runnerLostKeepsTheStartValue() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-startvalue-"));
    const browser = await launch({ downloads: folder });
    try {
        const page = await open(browser, pageUrl(pageFile, 1));
        await restart(page, "7", fresh(7));
        assert.equal(await run(page, hidden("10000")), null);
        const [runner] = page.workers();
        await typeInto(page, "#Edit1", "2147483647");
        await page.click("#Button1");
        await page.waitForFunction(() => document.getElementById("Progress").value >= 0.01, { polling: 10 });
        await runner.evaluate(() => { setTimeout(() => { throw new Error("failed in a test"); }); });
        assert.match(await finishRun(page, { timeout: 60000 }), /weil sein Worker beendet wurde/);
        await page.waitForFunction(() => document.body.dataset.state === "ready");
        await startStatusIs(page, goesOn(7));
        const after = [hidden("1000"), listed("400")];
        for (const r of after) assert.equal(await run(page, r), null);
        const runs = [hidden("10000"), ...after];
        assert.equal(await memoText(page), (await cliReport(cli, runs, { seed: 7 })).lines);
        assert.equal(await savedCsv(page, folder), await cliCsv(cli, runs.map((r) => r.count), { seed: 7 }));
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

const kGroups = {
    startValuesMatchTheCommandLine, startValueField, addressSetsUpTheRun, settingsLinkSetsThePageUp,
    runnerLostKeepsTheStartValue,
};
if (!(group in kGroups)) {
    console.log(`unknown group ${group}: ${Object.keys(kGroups).join(", ")}`);
    process.exit(2);
}
await kGroups[group]();
console.log(`${group}: passed`);
