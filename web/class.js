// The class's part of the page: the teacher picks or drops the pupils'
// saved runs, and the pool worker's core pools them and writes every text
// that the part shows (pool.js). The files are read in that worker, never
// sent anywhere; a name or a message is put in place as text, never as
// markup. The worker starts with the first files, so that a pupil's page
// never runs it.
"use strict";
(() => {
    const byId = (id) => document.getElementById(id);
    const section = byId("ClassSection");
    const [picker, drop, status, results] = ["ClassFiles", "ClassDrop", "ClassStatus", "ClassResults"].map(byId);
    const [saveButton, printButton, clearButton] = ["ClassSave", "ClassPrint", "ClassClear"].map(byId);
    const [table, faultsBox, faults, pooled, chartBox] =
        ["ClassTable", "ClassFaultsBox", "ClassFaults", "ClassPooled", "ClassChartBox"].map(byId);

    // The pool's worker, once started, and the messages it has not yet
    // answered; the section's data-state is "reading" while there are
    // any, "ready" after, and data-answers counts the answers.
    let worker = null;
    let waiting = 0;
    let answers = 0;
    let csv = "";
    // A browser that starts no worker leaves the files unread, and says so:
    // reading them on the page's own thread could hold the page up.
    function tell(message) {
        if (worker === null) {
            try {
                const source = byId("WorkerSource").textContent;
                worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
            } catch {
                status.textContent = ClassText.poolWithoutWorker;
                return;
            }
            worker.onmessage = ({ data }) => {
                if (data.kind === Message.pool) show(data);
            };
            worker.postMessage({ kind: Message.hello });
            worker.postMessage({ kind: Message.separator, symbol: decimalSymbol() });
        }
        ++waiting;
        section.dataset.state = "reading";
        worker.postMessage(message);
    }

    // The view that the core draws the class's chart for: its box's width
    // and text size.
    const view = () => ({
        width: Math.floor(chartBox.clientWidth || section.clientWidth),
        fontSize: Number.parseFloat(getComputedStyle(chartBox).fontSize) || 16,
    });

    function addFiles(files) {
        if (files.length === 0) return;
        tell({ kind: Message.poolFiles, files: [...files], view: view() });
    }
    picker.addEventListener("change", () => {
        addFiles(picker.files);
        // The same files picked again come again, and are flagged as copies.
        picker.value = "";
    });
    // Files dragged over the zone may be dropped there; the zone shows it.
    const dragsFiles = (event) => event.dataTransfer?.types.includes("Files");
    drop.addEventListener("dragover", (event) => {
        if (!dragsFiles(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = "copy";
        drop.classList.add("over");
    });
    drop.addEventListener("dragleave", () => drop.classList.remove("over"));
    drop.addEventListener("drop", (event) => {
        drop.classList.remove("over");
        if (!dragsFiles(event)) return;
        event.preventDefault();
        addFiles(event.dataTransfer.files);
    });
    clearButton.addEventListener("click", () => tell({ kind: Message.poolClear, view: view() }));
    saveButton.addEventListener("click", () => keep.save(ClassText.poolFile, "text/csv;charset=utf-8", csv));
    // The class's part alone on paper, while the button prints.
    printButton.addEventListener("click", () => {
        document.documentElement.dataset.print = "class";
        print();
    });
    addEventListener("afterprint", () => delete document.documentElement.dataset.print);

    // A chart drawn for another width is drawn again for the box's.
    let drawnFor = null;
    new ResizeObserver(() => {
        const v = view();
        if (drawnFor === null || (v.width === drawnFor.width && v.fontSize === drawnFor.fontSize)) return;
        drawnFor = v;
        tell({ kind: Message.poolView, view: v });
    }).observe(chartBox);

    // The rows of `text`, a line each, its cells separated by tabs, as
    // table rows; the first cell of each is the row's heading.
    function rowsOf(text) {
        return text.split("\n").filter((line) => line !== "").map((line) => {
            const row = document.createElement("tr");
            row.append(...line.split("\t").map((cell, column) => {
                const e = document.createElement(column === 0 ? "th" : "td");
                if (column === 0) e.scope = "row";
                e.textContent = cell;
                return e;
            }));
            return row;
        });
    }

    function show({ answers: kind, status: said, rows, totals, faults: messages, pooled: sentence, chart, tree, csv: file }) {
        table.tBodies[0].replaceChildren(...rowsOf(rows));
        table.tFoot.replaceChildren(...rowsOf(totals));
        const left = messages.split("\n").filter((line) => line !== "");
        faults.replaceChildren(...left.map((message) => {
            const item = document.createElement("li");
            item.textContent = message;
            return item;
        }));
        faultsBox.hidden = left.length === 0;
        pooled.textContent = sentence;
        results.hidden = rows === "";
        chartBox.hidden = chart === "";
        if (chart !== "") chartBox.innerHTML = chart;
        drawnFor = chart === "" ? null : view();
        byId("ClassTreeSection").hidden = tree.markup === "";
        showTree(tree, "Class");
        csv = file;
        saveButton.disabled = printButton.disabled = clearButton.disabled = rows === "" && left.length === 0;
        if (kind === Message.poolFiles) status.textContent = said;
        if (kind === Message.poolClear) status.textContent = ClassText.poolEmptied;
        answers += 1;
        section.dataset.answers = String(answers);
        if (--waiting === 0) section.dataset.state = "ready";
    }
})();
