// The page's screenshots for the README (scripts/screenshot-page):
//
//   node scripts/screenshot-page.mjs PAGE FOLDER
import path from "node:path";
import { launch, pageUrl, run } from "../tests/browser/harness.mjs";

const [pageFile, folder] = process.argv.slice(2);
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
await browser.close();
