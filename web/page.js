// The page's script: moves text between the controls and the core, which
// runs in workers. The core does every rule of the experiment and writes
// every text; what the page says on its own is PageText, written out from
// the core's text table when the page is built.
"use strict";
(() => {
    const byId = (id) => document.getElementById(id);
    const [button, edit, memo, checkBox, progress] = ["Button1", "Edit1", "Memo1", "CheckBox1", "Progress"].map(byId);
    const stopButton = byId("StopRun");
    const [startField, randomStart, restartButton, startStatus] =
        ["StartValue", "RandomStart", "Restart", "StartStatus"].map(byId);
    const [errorBox, errorText, errorOK] = ["ErrorBox", "ErrorText", "ErrorOK"].map(byId);

    // A run that takes longer than this shows its progress, and the button
    // that stops it.
    const kProgressDelayMs = 333;

    // ---- The workers ------------------------------------------------------

    // As many workers as the browser has processors, or ?workers=N.
    const address = new URLSearchParams(location.search);
    const requested = Number.parseInt(address.get("workers") ?? "", 10);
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
    // each run, as the window does. Ended, it hears nothing more, and its
    // run stops at its next message to the page, which throws kEnded: no
    // fault, and not reported as one.
    const kEnded = new Error("the runner on the page was ended");
    function startOnPage() {
        let ended = false;
        const onPage = {
            onmessage: null,
            postMessage: (data) => setTimeout(() => { if (!ended) scope.onmessage({ data }); }),
            terminate: () => { ended = true; },
        };
        const scope = {
            onmessage: null,
            postMessage: (data) => {
                if (ended) throw kEnded;
                setTimeout(() => onPage.onmessage({ data }));
            },
            // A fault there is the page's own, which the browser reports.
            addEventListener: () => {},
        };
        new Function("self", workerSource)(scope);
        return onPage;
    }
    addEventListener("unhandledrejection", (event) => {
        if (event.reason === kEnded) event.preventDefault();
    });
    addEventListener("error", (event) => {
        if (event.error === kEnded) event.preventDefault();
    });

    // The runner, and what the page has told it: a runner that fails before
    // it is ready is replaced by one on the page, which is told it again.
    // The generator's state after each run is kept, so that a runner lost
    // in a run, or ended to stop it, can be started again where the run
    // began; the chart's runs, which only the runner holds, go with it.
    // Messages from a runner that was ended are not heard.
    const told = [];
    let runner = null;
    let runnerReady = false;
    let runnerState = "";
    let running = false;
    // The settings of the page's address, which the core reads as the first
    // runner starts (a runner on the page in place of one that failed before
    // it was ready reads them again); null for a key the address leaves out.
    const linkTexts = {
        count: address.get(LinkText.count),
        listed: address.get(LinkText.listed),
        startValue: address.get(LinkText.startValue),
    };
    let linkDue = true;
    function tell(message) {
        if (!runnerReady) told.push(message);
        runner.postMessage(message);
    }
    function startRunner(start) {
        const started = start();
        runner = started;
        runner.onmessage = ({ data }) => {
            if (runner === started) onRunnerMessage(data);
        };
        runner.onerror = (event) => {
            event.preventDefault?.();
            if (runner !== started) return;
            if (!runnerReady) startRunner(startOnPage);
            else loseRunner();
        };
        runner.postMessage({ kind: Message.hello, state: runnerState, link: linkDue ? linkTexts : undefined });
        for (const message of told) runner.postMessage(message);
    }

    // A helper takes part from the moment its core is ready; one that does
    // not start leaves the runner with fewer helpers, and one that fails, or
    // that the runner found silent, is ended and its stretches go back to
    // the others.
    const helpers = new Map();
    let helperIds = 0;
    function endHelper(id) {
        helpers.get(id)?.terminate();
        helpers.delete(id);
    }
    function startHelper() {
        const helper = startWorker();
        if (helper === null) return;
        const id = ++helperIds;
        helpers.set(id, helper);
        helper.onmessage = ({ data }) => {
            if (data.kind !== Message.ready || !helpers.has(id)) return;
            const channel = new MessageChannel();
            helper.postMessage({ kind: Message.runner, port: channel.port2 }, [channel.port2]);
            runner.postMessage({ kind: Message.helper, id, port: channel.port1 }, [channel.port1]);
        };
        helper.onerror = (event) => {
            event.preventDefault?.();
            if (!helpers.has(id)) return;
            endHelper(id);
            runner.postMessage({ kind: Message.helperLost, id });
        };
        helper.postMessage({ kind: Message.hello });
    }
    // The helpers start once the runner is ready, so that their modules do
    // not compete with the runner's for the processor while the page loads.
    let helpersDue = true;
    const startHelpers = () => {
        for (let i = 1; i < workerCount; ++i) startHelper();
    };

    // New workers in place of all of them, going on from the generator's
    // state before the run in progress, so that no draw is lost or drawn
    // twice; the chart of the runs before goes.
    function restartWorkers() {
        clearChart();
        runner.terminate();
        for (const id of [...helpers.keys()]) endHelper(id);
        runnerReady = false;
        startRunner(() => startWorker() ?? startOnPage());
        handSeparator();
        handChartView();
        helpersDue = true;
    }

    // A runner that fails in a run, or goes silent in it, takes the run
    // with it: the page says so, the lines that it listed go again, as the
    // next run draws them again, and new workers go on.
    function loseRunner() {
        restartWorkers();
        if (running) {
            removeRunBlocks();
            endRun({
                lines: "", error: PageText.runnerLost, chart: null, tree: null, record: null,
                announcement: PageText.runnerLost, state: runnerState,
            });
        }
    }

    startRunner(() => startWorker() ?? startOnPage());

    // ---- The decimal separator --------------------------------------------

    // The decimal symbol of the browser's language (messages.js).
    function handSeparator() {
        tell({ kind: Message.separator, symbol: decimalSymbol() });
    }
    handSeparator();
    addEventListener("languagechange", handSeparator);

    // The chart's view: the runner draws the chart for the box's width, the
    // page's text size and the control of its frequency axis.
    const handChartView = watchChart(tell);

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
    // The memo's text, joined from its pieces: a rope that the engine
    // flattens only where it must, where the memo's own textContent builds
    // one flat string (most of a second at the memo's capacity).
    const memoText = () => {
        let text = "";
        for (const piece of memo.childNodes) text += piece.textContent;
        return text;
    };
    window.memoText = memoText;

    // The memo's tab stops, every `tab-size` apart: as wide as the widest
    // column of the trial lines that the core gives (the largest trial
    // number, either coin) and a blank, in the memo's font, so that the
    // columns stand aligned from trial 1 to the largest listing. The widest
    // of those lines is the width of a block of trial lines, laid out or
    // not, so that the memo's sideways scrolling stays the same wherever it
    // stands. Both in em: they scale with the memo's font. The width is a
    // rule of its own with the number in it: a var() in the blocks' rule
    // would make the browser cascade each of the memo's thousands of blocks
    // anew at every change of the memo's style (Ctrl+A's mark).
    const trialRow = new CSSStyleSheet();
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, trialRow];
    function setTabStops(widestLines) {
        const probe = document.createElement("span");
        probe.style.cssText = "position: absolute; visibility: hidden; white-space: pre";
        memo.parentElement.append(probe);
        probe.style.font = getComputedStyle(memo).font;
        const em = parseFloat(getComputedStyle(memo).fontSize);
        const widthOf = (text) => {
            probe.textContent = text;
            return probe.getBoundingClientRect().width / em;
        };
        let widestColumn = 0;
        for (const column of widestLines.split(/[\t\n]/)) widestColumn = Math.max(widestColumn, widthOf(`${column} `));
        memo.style.tabSize = probe.style.tabSize = `${widestColumn}em`;
        let widestRow = 0;
        for (const line of widestLines.split("\n")) widestRow = Math.max(widestRow, widthOf(line));
        trialRow.replaceSync(`#Memo1 > .columns { min-width: ${widestRow}em; }`);
        probe.remove();
    }

    // The blocks that the run in progress, or the last one, appended.
    let runBlocks = [];
    const removeRunBlocks = () => {
        for (const block of runBlocks) block.remove();
    };
    // A block of `count` lines, estimated at a line each until it is laid
    // out; `columns` when its lines have tab stops.
    function appendBlock(lines, count, columns) {
        const block = document.createElement("div");
        block.textContent = lines;
        block.style.containIntrinsicBlockSize = `auto ${count}lh`;
        if (columns) block.className = "columns";
        memo.append(block);
        runBlocks.push(block);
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
    // without a line break at its end gets one first. Lines with tab stops
    // and lines without go into blocks of their own.
    function appendLines(lines) {
        if (lines === "") return;
        if (!endsWithBreak()) lines = "\n" + lines;
        const lineEnd = (from) => lines.indexOf("\n", from) + 1 || lines.length;
        // The first tab from the line being looked at on: one pass over the
        // text for all its lines.
        let tab = lines.indexOf("\t");
        const hasTab = (from, to) => {
            if (tab !== -1 && tab < from) tab = lines.indexOf("\t", from);
            return tab !== -1 && tab < to;
        };
        for (let start = 0; start < lines.length;) {
            let end = lineEnd(start);
            const columns = hasTab(start, end);
            let count = 1;
            while (count < kMemoBlockLines && end < lines.length) {
                const next = lineEnd(end);
                if (hasTab(end, next) !== columns) break;
                end = next;
                ++count;
            }
            appendBlock(lines.slice(start, end), count, columns);
            start = end;
        }
        showEnd();
    }

    // The memo follows its end: after each append it shows its last line.
    // How high the new blocks are is known only once they are laid out (a
    // line that wraps takes more than the estimate's one row), and a block
    // that a scroll brings into sight is laid out in the frame after it, so
    // the memo scrolls to its end again at each frame until the end has
    // stood still for kQuietFrames. A user who scrolls up, to read during a
    // run, stays where they are; back at the end, the memo follows again,
    // and so it does from each run that the user starts.
    let followsEnd = true;
    let lastTop = 0;
    let endFrame = 0;
    let quietFrames = 0;
    const kQuietFrames = 2;
    // Pixels short of the end that still count as the end: under zoom the
    // scroll position is fractional.
    const kEndSlack = 2;
    memo.addEventListener("scroll", () => {
        if (memo.scrollHeight - memo.scrollTop - memo.clientHeight < kEndSlack) followsEnd = true;
        else if (memo.scrollTop < lastTop) followsEnd = false;
        lastTop = memo.scrollTop;
    }, { passive: true });
    // Scrolls to the end; whether that moved the memo.
    const toEnd = () => {
        const before = memo.scrollTop;
        memo.scrollTop = memo.scrollHeight;
        lastTop = memo.scrollTop;
        return lastTop !== before;
    };
    const settle = () => {
        endFrame = 0;
        if (!followsEnd) return;
        quietFrames = toEnd() ? 0 : quietFrames + 1;
        if (quietFrames < kQuietFrames) endFrame = requestAnimationFrame(settle);
    };
    function showEnd() {
        if (!followsEnd) return;
        toEnd();
        quietFrames = 0;
        if (endFrame === 0) endFrame = requestAnimationFrame(settle);
    }
    // A memo that changes its size (a turned phone, the projector's view)
    // keeps its end in sight.
    new ResizeObserver(() => showEnd()).observe(memo);

    // ---- The run ----------------------------------------------------------

    let progressTimer = 0;
    // The page's number of the last run it started, which the runner's
    // answer to a stop names.
    let runNumber = 0;

    // The runner's silence while it holds a run: it answers a ping at each
    // tick, and one that stays silent for kSilentMs is lost.
    let endWatch = () => {};
    let runnerSilentMs = 0;
    function watchRunner() {
        runnerSilentMs = 0;
        endWatch = watchSilence((passed) => {
            if (!runnerReady) return;
            runnerSilentMs += passed;
            if (runnerSilentMs > kSilentMs) loseRunner();
            else runner.postMessage({ kind: Message.ping });
        });
    }

    button.addEventListener("click", () => {
        if (button.disabled) return;
        button.disabled = true;
        restartButton.disabled = true;
        followsEnd = true;
        document.body.dataset.state = "running";
        progress.value = 0;
        // On a phone the button stands under the fold, where the run's
        // button was clicked at the foot of the screen: it scrolls into sight.
        progressTimer = setTimeout(() => {
            progress.hidden = false;
            stopButton.hidden = false;
            stopButton.scrollIntoView({ block: "nearest" });
        }, kProgressDelayMs);
        running = true;
        runBlocks = [];
        watchRunner();
        tell({
            kind: Message.run,
            number: ++runNumber,
            countText: edit.value,
            listed: checkBox.checked,
            memoLength: memoText().length,
        });
    });

    // Stopping a run asks the runner to abandon it, which it does at its
    // next task, or at once if it has ended the run already (a runner
    // lists far ahead of the page): its core puts the generator and the
    // chart's runs back as they were before the run. Until the runner
    // answers, what it sends of the run is not shown, and the lines that
    // the run listed go: it leaves nothing, as if it had not been started.
    // The runner's longest task takes at most 55 ms on a desktop and 0.6 s
    // on a slow phone (web/messages.js); one that has not answered within
    // kAbandonMs is held up by more than its work, and is ended: new
    // workers start from the generator's state before the run, without the
    // chart's runs. A run started before the new runner is ready waits for
    // it, as at load.
    const kAbandonMs = 1000;
    let abandonTimer = 0;
    function stopRun() {
        if (!running || abandonTimer !== 0) return;
        abandonTimer = setTimeout(() => {
            restartWorkers();
            runStopped(runnerState);
        }, kAbandonMs);
        tell({ kind: Message.abandon, number: runNumber });
    }
    function runStopped(state) {
        removeRunBlocks();
        endRun({
            lines: "", error: null, chart: null, tree: null, record: null,
            announcement: PageText.runStopped, state,
        });
    }
    stopButton.addEventListener("click", stopRun);
    // Escape stops the run as well, wherever the focus is; the error box,
    // which Escape closes, is not open during a run, but the box of the
    // settings' link may be, and Escape closes that instead.
    addEventListener("keydown", (event) => {
        if (event.key !== "Escape" || !running || shareBox.open) return;
        event.preventDefault();
        stopRun();
    });

    function onRunnerMessage(data) {
        runnerSilentMs = 0;
        switch (data.kind) {
        case Message.ready:
            runnerReady = true;
            runnerState = data.state;
            showStartStatus(data.startStatus);
            if (linkDue && data.link !== null) {
                linkDue = false;
                takeLink(data.link);
            }
            if (helpersDue) {
                helpersDue = false;
                startHelpers();
            }
            setTabStops(data.widestTrialLines);
            told.length = 0;
            if (!running) document.body.dataset.state = "ready";
            break;
        case Message.progress:
            if (abandonTimer !== 0) break;
            appendLines(data.lines);
            progress.value = data.share;
            break;
        case Message.end:
            if (abandonTimer !== 0) break;
            endRun(data);
            showStartStatus(data.startStatus);
            break;
        case Message.abandoned:
            if (!running || data.number !== runNumber) break;
            runStopped(data.state);
            showStartStatus(data.startStatus);
            break;
        case Message.restarted:
            restarted(data);
            break;
        case Message.helperSilent:
            endHelper(data.id);
            break;
        case Message.chart:
            showChartMarkup(data.markup);
            break;
        }
    }

    function endRun({ lines, error, chart, tree, record, announcement, state }) {
        running = false;
        clearTimeout(abandonTimer);
        abandonTimer = 0;
        endWatch();
        runnerState = state;
        appendLines(lines);
        clearTimeout(progressTimer);
        progress.hidden = true;
        const hadFocus = [document.body, null, stopButton].includes(document.activeElement);
        stopButton.hidden = true;
        button.disabled = false;
        restartButton.disabled = false;
        if (hadFocus) button.focus();
        if (chart !== null) showChart(chart);
        if (tree !== null) showTree(tree);
        keep.runEnded({ record, announcement });
        if (error !== null) showError(error);
        document.body.dataset.state = "ready";
    }

    // ---- The start value --------------------------------------------------

    // The start value of the sequence that the runs draw from: "Neu beginnen"
    // has the core start the sequence anew from the field's start value,
    // after the runs before; the memo, the chart and the records stay.
    // "Zufällig" fills the field with a random 32-bit value. The line under
    // them, from the core, says from which start value the next run draws; a
    // field whose text the core refuses is marked, and the status line says
    // why.
    const showStartStatus = (text) => {
        if (startStatus.textContent !== text) startStatus.textContent = text;
    };
    restartButton.addEventListener("click", () => {
        if (restartButton.disabled) return;
        tell({ kind: Message.restart, text: startField.value });
    });
    function restarted({ started, note, state, startStatus: status }) {
        runnerState = state;
        if (started) startField.removeAttribute("aria-invalid");
        else startField.setAttribute("aria-invalid", "true");
        if (note !== "") keep.say(note);
        showStartStatus(status);
    }
    randomStart.addEventListener("click", () => {
        startField.value = String(crypto.getRandomValues(new Uint32Array(1))[0]);
        startField.removeAttribute("aria-invalid");
    });
    startField.addEventListener("input", () => startField.removeAttribute("aria-invalid"));

    // What the core took of the address's settings: each into its control;
    // the note on those it ignored in the status line.
    function takeLink({ taken, note }) {
        if (taken & LinkTaken.count) edit.value = linkTexts.count;
        if (taken & LinkTaken.listed) checkBox.checked = true;
        if (taken & LinkTaken.unlisted) checkBox.checked = false;
        if (taken & LinkTaken.startValue) startField.value = linkTexts.startValue;
        if (note !== "") keep.say(note);
    }

    // The link of the current settings: the page's address without its query
    // and fragment, and the count's text, the listing and the start value's
    // text as the address keys that the page reads at load.
    function settingsLink() {
        const page = new URL(location.href);
        page.search = "";
        page.hash = "";
        const settings = new URLSearchParams([
            [LinkText.count, edit.value],
            [LinkText.listed, checkBox.checked ? LinkText.listedText : LinkText.unlistedText],
            [LinkText.startValue, startField.value],
        ]);
        return `${page.href}?${settings}`;
    }

    // ---- The error box ----------------------------------------------------

    let focusBefore = null;

    // Puts `text` into `element` in pieces of kTextPieceCharacters, each laid
    // out only when it comes into sight (page.css), so that a text of
    // megabytes shows at once: the message of such a count text, its link.
    const kTextPieceCharacters = 16384;
    function setTextInPieces(element, text) {
        const pieces = [];
        for (let start = 0; start < text.length; start += kTextPieceCharacters) {
            const piece = document.createElement("span");
            piece.textContent = text.slice(start, start + kTextPieceCharacters);
            pieces.push(piece);
        }
        element.replaceChildren(...pieces);
    }

    function showError(text) {
        focusBefore = document.activeElement;
        setTextInPieces(errorText, text);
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

    // ---- The projector's view ---------------------------------------------

    // Large type and high contrast for a class at the projector: the switch,
    // or ?ansicht=beamer in the address, sets data-view="projector" on the
    // root element; the choice holds for the browser tab's session.
    const projectorView = byId("ProjectorView");
    const kViewKey = "muenzexperiment.view";
    function showProjectorView(on) {
        if (on) document.documentElement.dataset.view = "projector";
        else delete document.documentElement.dataset.view;
        projectorView.setAttribute("aria-pressed", String(on));
        // The chart's texts take the view's size, even where its box keeps
        // its width.
        handChartView();
        try {
            sessionStorage.setItem(kViewKey, on ? "projector" : "");
        } catch {
            // Without storage the choice holds until the page is left.
        }
    }
    projectorView.textContent = PageText.projectorView;
    projectorView.addEventListener("click", () => {
        showProjectorView(projectorView.getAttribute("aria-pressed") !== "true");
    });
    let storedView = null;
    try {
        storedView = sessionStorage.getItem(kViewKey);
    } catch {
        // A page without storage starts from its address alone.
    }
    showProjectorView(storedView === null
        ? address.get("ansicht") === "beamer"
        : storedView === "projector");

    // ---- The link of the settings ------------------------------------------

    // The QR code of `link` as an SVG element: error correction M, in the
    // smallest version that holds the link (57 x 57 modules for one of 200
    // characters, each large on a projector, with 15 % of the code restorable
    // under glare), dark modules on white inside a quiet zone of
    // kQuietModules; null for a link longer than kMostCodeBytes, which the
    // largest code at level M (version 40) holds. A link's address is ASCII,
    // one byte a character, which the encoder takes as it is.
    const kQuietModules = 4;
    const kMostCodeBytes = 2331;
    const kSvg = "http://www.w3.org/2000/svg";
    function qrCode(link) {
        if (link.length > kMostCodeBytes) return null;
        const code = qrcode(0, "M");
        code.addData(link);
        code.make();
        const modules = code.getModuleCount();
        const side = modules + 2 * kQuietModules;
        // One rectangle a module high for each row's run of dark modules.
        let runs = "";
        for (let row = 0; row < modules; ++row) {
            for (let column = 0; column < modules; ++column) {
                if (!code.isDark(row, column)) continue;
                const start = column;
                while (column + 1 < modules && code.isDark(row, column + 1)) ++column;
                runs += `M${start + kQuietModules} ${row + kQuietModules}h${column + 1 - start}v1h${start - column - 1}z`;
            }
        }
        const svg = document.createElementNS(kSvg, "svg");
        svg.setAttribute("viewBox", `0 0 ${side} ${side}`);
        svg.style.setProperty("--modules", String(side));
        svg.setAttribute("shape-rendering", "crispEdges");
        svg.setAttribute("role", "img");
        svg.setAttribute("aria-label", PageText.shareCode);
        const paper = document.createElementNS(kSvg, "rect");
        paper.setAttribute("width", String(side));
        paper.setAttribute("height", String(side));
        paper.setAttribute("fill", "#fff");
        const dark = document.createElementNS(kSvg, "path");
        dark.setAttribute("d", runs);
        dark.setAttribute("fill", "#000");
        svg.append(paper, dark);
        return svg;
    }

    // "Link teilen" copies the link of the settings to the clipboard and
    // shows it in a box, as text and as a QR code to scan from the back of
    // the classroom. Where the browser does not let the page copy, the link
    // stands selected in the box for the user to copy. Escape closes the
    // box, as a dialog's cancel.
    const [shareButton, shareBox, shareCode, shareLinkText, shareNote, shareClose] =
        ["ShareLink", "ShareBox", "ShareCode", "ShareLinkText", "ShareNote", "ShareClose"].map(byId);
    shareButton.textContent = PageText.shareLink;
    byId("ShareTitle").textContent = PageText.shareTitle;
    shareClose.textContent = PageText.shareClose;
    async function copyLink(link) {
        try {
            await navigator.clipboard.writeText(link);
            return true;
        } catch {
            return keep.copyText(link);
        }
    }
    // The box opens whole, the note in it, so that its close button, which
    // takes the focus, stays in sight on a small screen.
    shareButton.addEventListener("click", async () => {
        const link = settingsLink();
        const copied = await copyLink(link);
        setTextInPieces(shareLinkText, link);
        const code = qrCode(link);
        if (code !== null) {
            shareCode.replaceChildren(code);
        } else {
            const tooLong = document.createElement("p");
            tooLong.textContent = PageText.linkTooLong;
            shareCode.replaceChildren(tooLong);
        }
        shareNote.textContent = copied ? PageText.linkCopied : PageText.linkNotCopied;
        shareBox.showModal();
        shareClose.focus();
        if (!copied) getSelection().selectAllChildren(shareLinkText);
    });
    shareClose.addEventListener("click", () => shareBox.close());
    shareBox.addEventListener("close", () => shareButton.focus());

    // ---- Focus ------------------------------------------------------------

    // The controls' order in the page is their tab order: Button1, Edit1,
    // Memo1, CheckBox1, then the rest of the page, and on out of it.
    button.focus();
})();
