// The class's part of the page as a teacher uses it: the pupils' saved runs,
// made by the command line, picked with the file picker or dropped on the
// drop zone, hostile files among them, pooled against the sums of the
// command line's records; the part on a phone and a laptop, and to a screen
// reader (axe-core); the page responsive while it reads large files.
//
//   node class_test.mjs GROUP PAGE CLI
//
// GROUP is one of the groups below; PAGE the built muenzexperiment.html, CLI
// muenzexperiment-cli. MUENZ_BROWSER chooses the browser (harness.mjs).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { exitUnlessRunnable } from "./runnable.mjs";

const [group, pageFile, cli] = process.argv.slice(2);
exitUnlessRunnable(pageFile);
const { browserName, launch, open, pageUrl, run } = await import("./harness.mjs");

const kLargestFile = 5 * 1024 * 1024;
const kPupils = 30;
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-class-"));
process.on("exit", () => fs.rmSync(folder, { recursive: true, force: true, maxRetries: 5 }));

// The command line's records of runs of `counts` from start value `seed`;
// it ends with status 1 after a run that failed.
async function records(seed, counts) {
    try {
        return (await promisify(execFile)(cli, ["--seed", String(seed), "--format=csv", ...counts])).stdout;
    } catch (e) {
        if (e.code !== 1) throw e;
        return e.stdout;
    }
}

// The sums of the records of a csv text, as the class's totals show them.
function sums(csv) {
    const total = { runs: 0, trials: 0, fiveHeads: 0, sixHeads: 0 };
    for (const line of csv.split("\n").slice(1).filter((l) => l !== "")) {
        const [count, five, six] = line.split(",");
        total.runs += 1;
        total.trials += Number(count);
        total.fiveHeads += Number(five);
        total.sixHeads += Number(six);
    }
    return total;
}

function write(name, bytes) {
    const file = path.join(folder, name);
    fs.writeFileSync(file, bytes);
    return file;
}

// The class's files: a pupil's for each of 30 start values, spread over the
// 32-bit words, with runs of their own counts; one saved again by a
// spreadsheet (a byte order mark and CR LF), one named as markup, a copy of
// the first under another name; and the hostile ones, each with the line
// that its message names (0 for none).
async function classFiles() {
    const pupils = [];
    for (let i = 0; i < kPupils; ++i) {
        const seed = (i * 143165576 + 7) >>> 0;
        const csv = await records(seed, ["10000", String(1000 + 37 * i), "300"]);
        pupils.push({ file: write(`schueler${String(i).padStart(2, "0")}.csv`, csv), csv, seed });
    }
    const spreadsheet = await records(4294967295, ["20000"]);
    const markup = await records(0, ["5000", "7"]);
    const counting = [
        ...pupils,
        { file: write("tabelle.csv", "\uFEFF" + spreadsheet.replaceAll("\n", "\r\n")), csv: spreadsheet },
        { file: write("<img src=x onerror=alert(1)>.csv", markup), csv: markup },
    ];
    const copy = write("schueler00 (1).csv", pupils[0].csv);
    const header = pupils[0].csv.slice(0, pupils[0].csv.indexOf("\n") + 1);
    const record = pupils[0].csv.split("\n")[1];
    const fields = record.split(",");
    const junk = Buffer.alloc(65536);
    for (let i = 0; i < junk.length; ++i) junk[i] = (i * 2654435761) >>> 24;
    const big = path.join(folder, "riesig.csv");
    fs.writeFileSync(big, "");
    fs.truncateSync(big, 50 * 1024 * 1024);
    const hostile = [
        { file: write("memo.txt", "Anzahl Ziehungen: 10000\n"), line: 1 },
        { file: write("keine-anzahl.csv", header + record + "\n" + ["10x00", ...fields.slice(1)].join(",") + "\n"), line: 3 },
        {
            file: write("widerspruch.csv", header + [fields[0], fields[1], String(Number(fields[2]) + 1), ...fields.slice(3)].join(",") + "\n"),
            line: 2,
        },
        { file: write("leer.csv", ""), line: 0 },
        { file: write("knapp-zu-gross.csv", header + "\n".repeat(kLargestFile + 1 - header.length)), line: 0 },
        { file: big, line: 0 },
        { file: write("binaer.csv", junk), line: 1 },
    ];
    return { counting, copy, hostile };
}

// Picks `files` with the file picker, as the teacher does, and waits for
// the pool's answer number `answers`.
async function pick(page, files, answers) {
    const picker = await page.$("#ClassFiles");
    await picker.uploadFile(...files);
    await settled(page, answers);
}

async function settled(page, answers) {
    const done = await page.waitForFunction((n) => {
        const s = document.getElementById("ClassSection").dataset;
        return s.state === "ready" && Number(s.answers) >= n;
    }, { timeout: 120000 }, answers).then(() => true, () => false);
    if (!done) {
        const state = await page.$eval("#ClassSection", (s) => JSON.stringify({ ...s.dataset }));
        assert.fail(`the pool's answer ${answers} did not come: ${state}, ${await page.$eval("#ClassStatus", (p) => p.textContent)}`);
    }
}

// What the class's part shows: its status, its table's rows and totals,
// the messages of the files left out, and the chart's and tree's parts.
function shown(page) {
    return page.evaluate(() => {
        const byId = (id) => document.getElementById(id);
        const cells = (row) => [...row.cells].map((c) => c.textContent);
        return {
            status: byId("ClassStatus").textContent,
            rows: [...byId("ClassTable").tBodies[0].rows].map(cells),
            totals: [...byId("ClassTable").tFoot.rows].map(cells),
            faults: [...byId("ClassFaults").children].map((li) => li.textContent),
            faultsShown: !byId("ClassFaultsBox").hidden,
            resultsShown: !byId("ClassResults").hidden,
            pooled: byId("ClassPooled").textContent,
            filePoints: document.querySelectorAll("#ClassChart circle.file").length,
            classPoint: document.querySelectorAll("#ClassChart #ClassChartClass").length,
            treeRoot: byId("ClassTreeBranch0")?.querySelector(".trials")?.textContent ?? null,
            images: document.querySelectorAll("img").length,
            headerCells: [...byId("ClassTable").tBodies[0].rows].every((r) => r.cells[0].tagName === "TH"),
        };
    });
}

function expectTotals(totals, files) {
    const t = files.map((f) => sums(f.csv)).reduce((a, b) => ({
        runs: a.runs + b.runs, trials: a.trials + b.trials,
        fiveHeads: a.fiveHeads + b.fiveHeads, sixHeads: a.sixHeads + b.sixHeads,
    }));
    assert.equal(totals.length, 1);
    const [name, , runs, trials, five, six, frequency] = totals[0];
    assert.equal(name, "Klasse zusammen");
    assert.deepEqual([runs, trials, five, six].map(Number), [t.runs, t.trials, t.fiveHeads, t.sixHeads]);
    return { ...t, frequency };
}

// 30 pupils' files and the hostile ones in one pick: the totals are the
// command line's sums, the copy is flagged and not counted, each hostile
// file is named with its line and left out; another pick adds to the
// pool; the table saved as csv and printed alone; "Klasse leeren" empties
// the part.
async function pooling() {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-class-downloads-"));
    process.on("exit", () => fs.rmSync(downloads, { recursive: true, force: true, maxRetries: 5 }));
    const browser = await launch({ language: "de-DE", downloads });
    try {
        const page = await open(browser, pageUrl(pageFile));
        page.on("dialog", (dialog) => { throw new Error(`a dialog opened: ${dialog.message()}`); });
        const { counting, copy, hostile } = await classFiles();
        const order = [...counting.map((f) => f.file), copy, ...hostile.map((f) => f.file)];
        await pick(page, order, 1);
        const s = await shown(page);
        assert.equal(s.status, `${counting.length + 1} Dateien gelesen, ${hostile.length} ausgelassen`);
        const t = expectTotals(s.totals, counting);
        assert.equal(s.rows.length, counting.length + 1);
        assert.ok(s.headerCells);
        const names = s.rows.map((r) => r[0]);
        assert.deepEqual(names, [...counting, { file: copy }].map((f) => path.basename(f.file)));
        // Each pupil's row: its start value, its runs and its sums.
        for (const [i, f] of counting.slice(0, kPupils).entries()) {
            const own = sums(f.csv);
            assert.deepEqual(s.rows[i].slice(1, 6), [String(f.seed), String(own.runs), String(own.trials),
                String(own.fiveHeads), String(own.sixHeads)], names[i]);
        }
        assert.equal(s.rows.at(-1)[7], "Kopie von „schueler00.csv“");
        assert.ok(s.rows.slice(0, -1).every((r) => r[7] === ""));
        // The hostile files in the order picked, each named, with its line.
        assert.equal(s.faults.length, hostile.length);
        assert.ok(s.faultsShown);
        for (const [i, h] of hostile.entries()) {
            const where = h.line === 0 ? `„${path.basename(h.file)}“: ` : `„${path.basename(h.file)}“, Zeile ${h.line}: `;
            assert.ok(s.faults[i].startsWith(where), `${s.faults[i]} should start with ${where}`);
        }
        assert.match(s.faults[4], /größer als 5 MB/);
        assert.match(s.faults[5], /größer als 5 MB/);
        // The name that is markup stands as text.
        assert.equal(s.images, 0);
        assert.equal(s.filePoints, counting.length);
        assert.equal(s.classPoint, 1);
        assert.equal(s.treeRoot, `${t.trials} im Versuch`);
        assert.match(s.pooled, new RegExp(`^Die Klasse zusammen: Häufigkeit ${t.sixHeads}/${t.fiveHeads} ≈ 0,\\d{4} ± 0,\\d{4} \\(zwei Standardfehler\\), gegen 73/82 ≈ 0,8902\\.`));

        // The table as a file: a record for each row, then the totals.
        await page.click("#ClassSave");
        const saved = fs.readFileSync(await downloaded(downloads, "muenzexperiment-klasse.csv"), "utf8").split("\n");
        assert.equal(saved[0], "file,start_values,runs,trials,five_heads,six_heads,quotient,copy_of");
        assert.equal(saved.length, 1 + counting.length + 1 + 1 + 1);
        assert.match(saved.at(-2), new RegExp(`^Klasse zusammen,,${t.runs},${t.trials},${t.fiveHeads},${t.sixHeads},0\\.\\d+,$`));
        assert.match(saved.at(-3), /^schueler00 \(1\)\.csv,7,3,\d+,\d+,\d+,0\.\d+,schueler00\.csv$/);

        // On paper, by "Klasse drucken": the class's part alone, without its
        // controls (the print media as Chromium's protocol emulates it).
        if (browserName === "chromium") {
            await page.emulateMediaType("print");
            await page.evaluate(() => { document.documentElement.dataset.print = "class"; });
            const printed = await page.evaluate(() => Object.fromEntries(
                ["Form1", "KeepSection", "ClassDrop", "ClassButtons", "ClassTable", "ClassChart", "ClassTree"]
                    .map((id) => [id, document.getElementById(id).getClientRects().length > 0])));
            assert.deepEqual(printed, {
                Form1: false, KeepSection: false, ClassDrop: false, ClassButtons: false,
                ClassTable: true, ClassChart: true, ClassTree: true,
            });
            await page.evaluate(() => { delete document.documentElement.dataset.print; });
            assert.equal(await page.$eval("#Form1", (f) => f.getClientRects().length > 0), true);
            await page.emulateMediaType(null);
        }

        // Another pick adds to the pool.
        const late = { csv: await records(99, ["10000"]) };
        late.file = write("nachzuegler.csv", late.csv);
        await pick(page, [late.file], 2);
        const more = await shown(page);
        assert.equal(more.status, "1 Datei gelesen, 0 ausgelassen");
        expectTotals(more.totals, [...counting, late]);
        assert.equal(more.faults.length, hostile.length);

        await page.click("#ClassClear");
        await settled(page, 3);
        const empty = await shown(page);
        assert.deepEqual([empty.rows, empty.totals, empty.faults, empty.resultsShown, empty.faultsShown, empty.status],
            [[], [], [], false, false, "Die Klasse ist leer."]);
        assert.equal(await page.$eval("#ClassClear", (b) => b.disabled), true);
    } finally {
        await browser.close();
    }
}

async function downloaded(downloads, name) {
    const file = path.join(downloads, name);
    for (let i = 0; i < 200; ++i) {
        if (fs.existsSync(file) && !fs.readdirSync(downloads).some((f) => f.endsWith(".crdownload") || f.endsWith(".part"))) {
            return file;
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`no download ${name} in ${downloads}: ${fs.readdirSync(downloads).join(", ")}`);
}

// Files dropped on the drop zone in a DataTransfer, as a file manager drops
// them: pooled as picked files are; a drag over the zone marks it. Without
// workers the files are not read.
async function dropped() {
    const browser = await launch({ language: "de-DE" });
    try {
        const page = await open(browser, pageUrl(pageFile));
        const files = [];
        for (const seed of [3, 4, 5]) files.push({ name: `gruppe${seed}.csv`, csv: await records(seed, ["10000"]) });
        const marked = await page.evaluate((files) => {
            const zone = document.getElementById("ClassDrop");
            const transfer = new DataTransfer();
            for (const f of files) transfer.items.add(new File([f.csv], f.name, { type: "text/csv" }));
            const event = (type) => new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer });
            zone.dispatchEvent(event("dragenter"));
            const over = event("dragover");
            zone.dispatchEvent(over);
            const marked = { taken: over.defaultPrevented, shown: zone.classList.contains("over") };
            zone.dispatchEvent(event("drop"));
            return { ...marked, after: zone.classList.contains("over") };
        }, files);
        assert.deepEqual(marked, { taken: true, shown: true, after: false });
        await settled(page, 1);
        const s = await shown(page);
        assert.equal(s.status, "3 Dateien gelesen, 0 ausgelassen");
        expectTotals(s.totals, files);

        // A browser that starts no worker leaves the files unread, says so,
        // and the page goes on.
        const without = await browser.newPage();
        without.on("pageerror", (error) => { throw new Error(`page error: ${error.message}`); });
        await without.evaluateOnNewDocument(() => { delete window.Worker; });
        await without.goto(pageUrl(pageFile));
        await without.waitForFunction(() => document.body.dataset.state === "ready");
        await (await without.$("#ClassFiles")).uploadFile(write("einsam.csv", files[0].csv));
        await without.waitForFunction(() => document.getElementById("ClassStatus").textContent !== "");
        assert.match(await without.$eval("#ClassStatus", (p) => p.textContent), /startet keinen Worker/);
        assert.equal(await run(without, { count: "1000" }), null);
    } finally {
        await browser.close();
    }
}

// The part with 30 files and the hostile ones on a phone and on a laptop:
// nothing outside the viewport, nothing over anything else, no sideways
// scrolling of the page, targets large enough; axe-core finds nothing, and
// Tab reaches the picker.
async function layout() {
    const axeSource = fs.readFileSync(new URL("node_modules/axe-core/axe.min.js", import.meta.url), "utf8");
    const browser = await launch({ language: "de-DE" });
    try {
        const { counting, copy, hostile } = await classFiles();
        for (const screen of [{ width: 360, height: 640, touch: true }, { width: 1366, height: 768, touch: false }]) {
            const page = await browser.newPage();
            await page.setViewport({ ...screen, hasTouch: screen.touch, isMobile: screen.touch });
            page.on("pageerror", (error) => { throw new Error(`page error: ${error.message}`); });
            await page.goto(pageUrl(pageFile));
            await page.waitForFunction(() => document.body.dataset.state === "ready");
            await run(page, { count: "10000" });
            await pick(page, [...counting.map((f) => f.file), copy, ...hostile.map((f) => f.file)], 1);
            const faults = await page.evaluate((touch) => {
                const faults = [];
                const root = document.documentElement;
                if (root.scrollWidth > root.clientWidth) faults.push(`scrolls sideways: ${root.scrollWidth}`);
                const parts = ["ClassHeading", "ClassIntro", "ClassDrop", "ClassStatus", "ClassButtons", "ClassFaultsBox",
                    "ClassTableScroll", "ClassPooled", "ClassChartBox", "ClassTreeBox", "ClassTreeTableScroll"];
                const boxes = parts.map((id) => [id, document.getElementById(id).getBoundingClientRect()]);
                for (const [id, r] of boxes) {
                    if (r.width === 0 || r.height === 0) faults.push(`${id} not shown`);
                    if (r.left < -0.5 || r.right > root.clientWidth + 0.5) faults.push(`${id} outside: ${r.left}..${r.right}`);
                }
                // The tree's box and its tables stand side by side on a wide
                // screen; every other part under the one before it.
                for (const [i, [a, ra]] of boxes.entries()) {
                    for (const [b, rb] of boxes.slice(i + 1)) {
                        const overlap = ra.left < rb.right - 0.5 && rb.left < ra.right - 0.5 &&
                            ra.top < rb.bottom - 0.5 && rb.top < ra.bottom - 0.5;
                        if (overlap) faults.push(`${a} over ${b}`);
                    }
                }
                const smallest = touch ? 44 : 24;
                for (const t of document.querySelectorAll("#ClassSection button, #ClassSection input")) {
                    const r = t.getBoundingClientRect();
                    if (r.height < smallest - 0.5) faults.push(`target ${t.id} ${r.width} x ${r.height}`);
                }
                const chart = document.getElementById("ClassChart").getBoundingClientRect();
                const box = document.getElementById("ClassChartBox").getBoundingClientRect();
                if (chart.right > box.right + 0.5) faults.push(`chart wider than its box: ${chart.width} > ${box.width}`);
                return faults;
            }, screen.touch && browserName === "chromium");
            assert.deepEqual(faults, [], `${screen.width} px`);
            if (await page.evaluate(() => typeof axe === "undefined")) await page.evaluate(axeSource);
            const results = await page.evaluate(() => axe.run(document, { resultTypes: ["violations"] }));
            const found = results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
            assert.deepEqual(found, [], `axe-core at ${screen.width} px`);
            // Tab reaches the picker from the pupil's part.
            await page.focus("#ProjectorView");
            let reached = false;
            for (let i = 0; i < 40 && !reached; ++i) {
                await page.keyboard.press("Tab");
                reached = await page.evaluate(() => document.activeElement?.id === "ClassFiles");
            }
            assert.ok(reached, `Tab reaches the file picker at ${screen.width} px`);
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

// 30 files of nearly 5 MB each (about 100 000 records) and one of 50 MB in
// one pick: the pupil's part answers at once and runs while the pool
// worker reads them, and the pool takes the 30 files.
async function largeFiles() {
    const browser = await launch({ language: "de-DE" });
    try {
        const page = await open(browser, pageUrl(pageFile));
        const record = (await records(1, ["1"])).split("\n")[1];
        const header = (await records(1, ["1"])).split("\n")[0] + "\n";
        const files = [];
        for (let i = 0; i < kPupils; ++i) {
            const line = `${record.slice(0, record.lastIndexOf(",") + 1)}${i + 1}\n`;
            files.push(write(`gross${i}.csv`, header + line.repeat(Math.floor((kLargestFile - header.length) / line.length))));
        }
        const big = path.join(folder, "riesig.csv");
        fs.writeFileSync(big, "");
        fs.truncateSync(big, 50 * 1024 * 1024);
        const picker = await page.$("#ClassFiles");
        await picker.uploadFile(...files, big);
        // While the pool worker reads: a pupil's run, and the page's answers
        // to the test, which wait for nothing but the page's thread.
        assert.equal(await run(page, { count: "100000" }), null);
        assert.match(await page.$eval("#Memo1", (m) => m.textContent), /Anzahl Ziehungen: 100000/);
        await settled(page, 1);
        const s = await shown(page);
        assert.equal(s.status, `${kPupils} Dateien gelesen, 1 ausgelassen`);
        assert.match(s.faults[0], /^„riesig\.csv“: Die Datei ist größer als 5 MB/);
    } finally {
        await browser.close();
    }
}

const groups = { pooling, dropped, layout, largeFiles };
if (groups[group] === undefined) {
    console.log(`unknown group ${group}: ${Object.keys(groups).join(", ")}`);
    process.exit(2);
}
await groups[group]();
