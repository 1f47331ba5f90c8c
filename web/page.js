// The page's script: moves text between the controls and the core, which
// runs in workers. The core does every rule of the experiment.
"use strict";
(() => {
    const byId = (id) => document.getElementById(id);
    const [button, edit, memo, checkBox, progress] = ["Button1", "Edit1", "Memo1", "CheckBox1", "Progress"].map(byId);
    const [errorBox, errorText, errorOK] = ["ErrorBox", "ErrorText", "ErrorOK"].map(byId);

    // A run that takes longer than this shows its progress.
    const kProgressDelayMs = 333;

    // ---- The workers ------------------------------------------------------

    // As many workers as the browser has processors, or ?workers=N.
    const requested = Number.parseInt(new URLSearchParams(location.search).get("workers") ?? "", 10);
    const workerCount = Math.max(1, Number.isNaN(requested) ? navigator.hardwareConcurrency || 1 : requested);
    const workerSource = byId("WorkerSource").textContent;
    const workerUrl = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));

    function startWorker() {
        try {
            return new Worker(workerUrl);
        } catch {
            return null;
        }
    }

    // Where no worker can be had, the worker's script runs on the page's own
    // thread, with a stand-in for its global scope; the page then waits for
    // each run, as the window does.
    function startOnPage() {
        const scope = { onmessage: null, postMessage: (data) => setTimeout(() => runner.onmessage({ data })) };
        new Function("self", workerSource)(scope);
        return { onmessage: null, postMessage: (data) => setTimeout(() => scope.onmessage({ data })) };
    }

    // The runner, and what the page has told it: a runner that fails before
    // it is ready is replaced by one on the page, which is told it again.
    const told = [];
    let runner = null;
    let runnerReady = false;
    function tell(message) {
        if (!runnerReady) told.push(message);
        runner.postMessage(message);
    }
    function startRunner(start) {
        runner = start();
        runner.onmessage = ({ data }) => onRunnerMessage(data);
        for (const message of told) runner.postMessage(message);
    }
    startRunner(() => startWorker() ?? startOnPage());
    runner.onerror = () => {
        if (!runnerReady) startRunner(startOnPage);
    };
    tell({ kind: "hello" });

    // A helper takes part from the moment its core is ready; one that does
    // not start leaves the runner with fewer helpers.
    for (let i = 1; i < workerCount; ++i) {
        const helper = startWorker();
        if (helper === null) continue;
        helper.onmessage = ({ data }) => {
            if (data.kind !== "ready") return;
            const channel = new MessageChannel();
            helper.postMessage({ kind: "runner", port: channel.port2 }, [channel.port2]);
            runner.postMessage({ kind: "helper", port: channel.port1 }, [channel.port1]);
        };
        helper.postMessage({ kind: "hello" });
    }

    // ---- The decimal separator --------------------------------------------

    // The decimal symbol of the browser's language; the core decides what
    // it makes of it.
    function decimalSymbol() {
        try {
            const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
            return parts.find((p) => p.type === "decimal")?.value ?? "";
        } catch {
            return "";
        }
    }
    const handSeparator = () => tell({ kind: "separator", symbol: decimalSymbol() });
    handSeparator();
    addEventListener("languagechange", handSeparator);

    // ---- The memo ---------------------------------------------------------

    // The memo's text is the text of its blocks of lines. A text area lays
    // its whole text out again at each append, which a listing of 10^5
    // trials makes far too slow; a block of its own for every kMemoBlockLines
    // lines is laid out only when it comes into sight.
    const kMemoBlockLines = 256;
    try {
        memo.contentEditable = "plaintext-only";
    } catch {
        // A browser without plain-text editing keeps "true".
    }
    const memoText = () => memo.textContent;

    function appendBlock(lines, count) {
        const block = document.createElement("div");
        block.textContent = lines;
        block.style.containIntrinsicBlockSize = `auto ${count * parseFloat(getComputedStyle(memo).lineHeight)}px`;
        memo.append(block);
    }

    // Whether the memo's text is empty or ends with a line break: its last
    // piece with text decides.
    function endsWithBreak() {
        for (let node = memo.lastChild; node !== null; node = node.previousSibling) {
            const text = node.textContent;
            if (text !== "") return text.endsWith("\n");
        }
        return true;
    }

    // Appends lines that each end with "\n"; a text that the user left
    // without a line break at its end gets one first.
    function appendLines(lines) {
        if (lines === "") return;
        if (!endsWithBreak()) lines = "\n" + lines;
        for (let start = 0; start < lines.length;) {
            let end = start;
            let count = 0;
            while (count < kMemoBlockLines && end < lines.length) {
                end = lines.indexOf("\n", end) + 1 || lines.length;
                ++count;
            }
            appendBlock(lines.slice(start, end), count);
            start = end;
        }
        memo.scrollTop = memo.scrollHeight;
    }

    // ---- The run ----------------------------------------------------------

    let progressTimer = 0;

    button.addEventListener("click", () => {
        if (button.disabled) return;
        button.disabled = true;
        document.body.dataset.state = "running";
        progress.value = 0;
        progressTimer = setTimeout(() => { progress.hidden = false; }, kProgressDelayMs);
        tell({
            kind: "run",
            countText: edit.value,
            listed: checkBox.checked,
            memoLength: memoText().length,
        });
    });

    function onRunnerMessage(data) {
        switch (data.kind) {
        case "ready":
            runnerReady = true;
            told.length = 0;
            document.body.dataset.state = "ready";
            break;
        case "progress":
            appendLines(data.lines);
            progress.value = data.share;
            break;
        case "end": {
            appendLines(data.lines);
            clearTimeout(progressTimer);
            progress.hidden = true;
            const hadFocus = document.activeElement === document.body || document.activeElement === null;
            button.disabled = false;
            if (hadFocus) button.focus();
            if (data.chart !== null) showChart(data.chart);
            keep.runEnded(data);
            if (data.error !== null) showError(data.error);
            document.body.dataset.state = "ready";
            break;
        }
        }
    }

    // ---- The error box ----------------------------------------------------

    let focusBefore = null;

    function showError(text) {
        focusBefore = document.activeElement;
        errorText.textContent = text;
        errorBox.showModal();
        errorOK.focus();
    }
    errorOK.addEventListener("click", () => errorBox.close());
    // Enter and Space close the box wherever its focus is, as its one
    // button is its default; Escape closes it as a dialog's cancel.
    errorBox.addEventListener("keydown", (event) => {
        if (event.key !== "Enter" && event.key !== " ") return;
        event.preventDefault();
        errorBox.close();
    });
    errorBox.addEventListener("close", () => focusBefore?.focus());

    // ---- Focus ------------------------------------------------------------

    // The controls' order in the page is their tab order: Button1, Edit1,
    // Memo1, CheckBox1, then the rest of the page, and on out of it.
    button.focus();
})();
