// What a pupil keeps of the runs: the runs as csv records, the memo as text,
// the chart and the tree as SVG, the whole memo on the clipboard, the page
// on paper; what a screen reader hears when a run ends; and the question
// before a reload throws the runs away. The records and every text come from
// the core (PageText: the page's texts); the script only hands them on.
"use strict";
const keep = (() => {
    const byId = (id) => document.getElementById(id);
    const memo = byId("Memo1");
    const status = byId("RunStatus");
    const [saveCsv, saveChart, saveTree] = ["SaveCsv", "SaveChart", "SaveTree"].map(byId);

    // The csv records of every run since the page was loaded, after the
    // core's header line.
    const records = [];
    let csvHeader = "";

    // Saves `text` as the file `name` of `type` through the browser's
    // download.
    function save(name, type, text) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([text], { type }));
        link.download = name;
        link.hidden = true;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }

    // An SVG element of the page as a file of its own, with the page's
    // rules for it, so that it looks the same outside.
    function svgFile(svg) {
        const selector = `#${svg.id}`;
        const rules = [];
        for (const sheet of document.styleSheets) {
            for (const rule of sheet.cssRules) {
                if (rule.selectorText?.startsWith(selector)) rules.push(rule.cssText);
            }
        }
        const copy = svg.cloneNode(true);
        const style = document.createElementNS("http://www.w3.org/2000/svg", "style");
        style.textContent = rules.join("\n");
        copy.prepend(style);
        copy.setAttribute("font-family", getComputedStyle(document.body).fontFamily);
        return `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(copy)}\n`;
    }

    // `text` on the clipboard, the whole memo's or the settings' link: one
    // copy event whose data the page sets, so that the browser does not
    // serialise a selection of the whole memo. Whether the browser let the
    // page copy.
    function copyText(text) {
        const onCopy = (event) => {
            event.clipboardData.setData("text/plain", text);
            event.preventDefault();
        };
        document.addEventListener("copy", onCopy, { once: true, capture: true });
        const done = document.execCommand("copy");
        document.removeEventListener("copy", onCopy, { capture: true });
        return done;
    }

    // Whether the selection holds the whole memo: from its first character
    // to its last, or to the line break that ends it (where Ctrl+A stops in
    // some browsers).
    function wholeMemoSelected() {
        const selection = getSelection();
        if (selection.rangeCount === 0 || memo.firstChild === null) return false;
        const range = selection.getRangeAt(0);
        const end = (node, last) => {
            while (node.nodeType !== Node.TEXT_NODE && node.firstChild !== null) node = last ? node.lastChild : node.firstChild;
            return node;
        };
        const first = end(memo, false);
        const last = end(memo, true);
        const lastLength = last.textContent.length;
        const lastShown = last.textContent.endsWith("\n") ? lastLength - 1 : lastLength;
        return range.comparePoint(first, 0) === 0 && range.comparePoint(last, lastShown) === 0;
    }

    byId("CopyMemo").addEventListener("click", () => {
        status.textContent = copyText(memoText()) ? PageText.memoCopied : PageText.memoNotCopied;
    });
    // Ctrl+A in the memo marks the whole memo as selected without making a
    // selection of the browser's: that would lay out every block of the memo
    // (over a minute at its capacity). The mark shows as a selection does;
    // copying, cutting, deleting and typing take the whole memo, and moving
    // the caret, a click or leaving the memo clears it.
    const kCaretKeys = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown",
        "Tab", "Escape"];
    let wholeMarked = false;
    const mark = (on) => {
        wholeMarked = on;
        memo.classList.toggle("whole-selected", on);
    };
    const whole = () => wholeMarked || wholeMemoSelected();
    function putCaretAtEnd() {
        const range = document.createRange();
        range.selectNodeContents(memo);
        range.collapse(false);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
    }
    memo.addEventListener("keydown", (event) => {
        const command = (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey;
        if (command && event.key.toLowerCase() === "a") {
            event.preventDefault();
            putCaretAtEnd();
            mark(true);
            status.textContent = PageText.memoSelected;
        } else if (kCaretKeys.includes(event.key)) {
            mark(false);
        }
    });
    memo.addEventListener("mousedown", () => mark(false));
    memo.addEventListener("blur", () => mark(false));
    // Copying the whole memo copies its text the same way; cutting also
    // empties it.
    for (const kind of ["copy", "cut"]) {
        memo.addEventListener(kind, (event) => {
            if (!whole()) return;
            event.clipboardData.setData("text/plain", memoText());
            event.preventDefault();
            if (kind === "cut") memo.replaceChildren();
            mark(false);
        });
    }
    // Deleting the whole memo empties it at once; typing or pasting over it
    // puts the new text in its place.
    memo.addEventListener("beforeinput", (event) => {
        if (!whole()) return;
        event.preventDefault();
        const typed = event.inputType.startsWith("delete") ? ""
            : event.inputType === "insertParagraph" || event.inputType === "insertLineBreak" ? "\n"
            : event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
        memo.replaceChildren(typed);
        mark(false);
        putCaretAtEnd();
    });
    byId("EmptyMemo").addEventListener("click", () => {
        memo.replaceChildren();
        status.textContent = PageText.memoEmptied;
    });
    byId("SaveMemo").addEventListener("click", () =>
        save(PageText.memoFile, "text/plain;charset=utf-8", memoText()));
    saveCsv.addEventListener("click", () =>
        save(PageText.recordsFile, "text/csv;charset=utf-8", csvHeader + records.join("")));
    saveChart.addEventListener("click", () =>
        save(PageText.chartFile, "image/svg+xml", svgFile(byId("Chart"))));
    saveTree.addEventListener("click", () =>
        save(PageText.treeFile, "image/svg+xml", svgFile(byId("Tree"))));
    byId("PrintPage").addEventListener("click", () => print());

    // A long message is announced by its start; the error box shows it whole.
    const kMostAnnounced = 200;
    const announced = (text) => text.length > kMostAnnounced ? `${text.slice(0, kMostAnnounced)}…` : text;

    // Before a reload or a close throws runs away, the browser asks.
    let ran = false;
    const askBeforeLeaving = (event) => {
        event.preventDefault();
        event.returnValue = "";
    };

    return {
        save,
        copyText,
        // A run has ended: `record` is its csv record and the header line
        // of the records (null for a run that the loss of its worker undid),
        // `announcement` what a screen reader hears of it.
        runEnded({ record, announcement }) {
            if (!ran) addEventListener("beforeunload", askBeforeLeaving);
            ran = true;
            if (record !== null) {
                csvHeader = record.header;
                records.push(record.line);
                saveCsv.disabled = false;
            }
            saveChart.disabled = byId("Chart") === null;
            saveTree.disabled = byId("Tree") === null;
            status.textContent = announced(announcement);
        },
        // A note of the page's own (the core's notes quote at most a short
        // piece of a text) for the status line.
        say(text) {
            status.textContent = text;
        },
    };
})();
