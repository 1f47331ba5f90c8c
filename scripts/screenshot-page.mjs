// The page's screenshots for the README (scripts/screenshot-page), and the
// class's part with the files of 30 pupils that the command line CLI made:
//
//   node scripts/screenshot-page.mjs PAGE FOLDER CLI
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { launch, pageUrl, run } from "../tests/browser/harness.mjs";

const [pageFile, folder, cli] = process.argv.slice(2);
const kScreens = [
    { file: "page-phone.png", width: 390, height: 844, touch: true, scale: 2 },
    { file: "page-laptop.png", width: 1366, height: 768, touch: false, scale: 1 },
    { file: "page-projector.png", width: 1920, height: 1080, touch: false, scale: 1, view: "beamer" },
];
const browser = await launch({ language: "de-DE" });
for (const s of kScreens) {
    const page = await browser.newPage();
    await page.setViewport({ width: s.width, height: s.height, hasTouch: s.touch, isMobile: s.touch, deviceScaleFactor: s.scale });
    const url = new URL(pageUrl(pageFile));
    if (s.view !== undefined) url.searchParams.set("ansicht", s.view);
    await page.goto(url.href);
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    await run(page, { count: "10000", listed: false });
    await run(page, { count: "10", listed: true });
    await page.$eval("#ChartExplanation", (d) => { d.open = true; });
    await page.screenshot({ path: path.join(folder, s.file), fullPage: true });
    console.log(`wrote ${path.join(folder, s.file)}`);
    await page.close();
}

// The class's part on a laptop, with 30 pupils' runs of 10000 and of a
// count of their own each, from start values spread over the 32-bit words,
// and a copy and a file that is none among them.
const files = fs.mkdtempSync(path.join(os.tmpdir(), "muenz-class-"));
const picked = [];
for (let i = 0; i < 30; ++i) {
    const seed = String((i * 143165576 + 7) >>> 0);
    const { stdout } = await promisify(execFile)(cli, ["--seed", seed, "--format=csv", "10000", String(500 * (i + 1))]);
    picked.push(path.join(files, `schueler${String(i + 1).padStart(2, "0")}.csv`));
    fs.writeFileSync(picked.at(-1), stdout);
}
fs.copyFileSync(picked[0], path.join(files, "schueler01 (1).csv"));
fs.writeFileSync(path.join(files, "memo.txt"), "Anzahl Ziehungen: 10000\n");
picked.push(path.join(files, "schueler01 (1).csv"), path.join(files, "memo.txt"));
const page = await browser.newPage();
await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 1 });
await page.goto(pageUrl(pageFile));
await page.waitForFunction(() => document.body.dataset.state === "ready");
await (await page.$("#ClassFiles")).uploadFile(...picked);
await page.waitForFunction(() => document.getElementById("ClassSection").dataset.answers === "1");
const section = await page.$("#ClassSection");
await section.screenshot({ path: path.join(folder, "page-class.png") });
console.log(`wrote ${path.join(folder, "page-class.png")}`);
fs.rmSync(files, { recursive: true, force: true });
await browser.close();
