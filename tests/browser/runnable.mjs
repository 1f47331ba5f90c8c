// Ends a browser test with CTest's code for a test that cannot run here when
// the page is not built or puppeteer-core is not installed, saying which.
import fs from "node:fs";

const kSkipped = 77;

export function exitUnlessRunnable(pageFile) {
    if (!fs.existsSync(pageFile)) {
        console.log(`no page at ${pageFile}: build it with scripts/build web`);
        process.exit(kSkipped);
    }
    if (!fs.existsSync(new URL("node_modules/puppeteer-core", import.meta.url))) {
        console.log("no puppeteer-core in tests/browser: install it with scripts/setup");
        process.exit(kSkipped);
    }
}
