// Ends a browser test with CTest's code for a test that cannot run here when
// the page is not built, puppeteer-core is not installed or the browser that
// MUENZ_BROWSER names (chromium by default, or firefox) is missing, saying
// which.
import fs from "node:fs";

const kSkipped = 77;
// The browsers that the tests drive, by the names that MUENZ_BROWSER takes.
export const kBrowserExecutables = { chromium: "/usr/bin/chromium", firefox: "/usr/bin/firefox-esr" };

export function exitUnlessRunnable(pageFile) {
    if (!fs.existsSync(pageFile)) {
        console.log(`no page at ${pageFile}: build it with scripts/build web`);
        process.exit(kSkipped);
    }
    if (!fs.existsSync(new URL("node_modules/puppeteer-core", import.meta.url))) {
        console.log("no puppeteer-core in tests/browser: install it with scripts/setup");
        process.exit(kSkipped);
    }
    const browser = process.env.MUENZ_BROWSER || "chromium";
    const executable = kBrowserExecutables[browser];
    if (executable === undefined) {
        console.log(`unknown browser ${browser}: ${Object.keys(kBrowserExecutables).join(" or ")}`);
        process.exit(kSkipped);
    }
    if (!fs.existsSync(executable)) {
        console.log(`no ${browser} at ${executable}: install it with scripts/setup`);
        process.exit(kSkipped);
    }
}
