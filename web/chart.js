
// The chart as the core drew it for the view; empty markup (no run yet, or
// one going on) changes nothing.
function showChartMarkup(markup) {
    if (markup !== "") document.getElementById("ChartBox").innerHTML = markup;
}

// The view that the core draws the chart for: the width of its box (while
// the chart is hidden, the width its section will have in its parent), the
// size of the page's text there, and whether the control ChartAxis asks for
// the frequency axis from 0 to 1. `tell` hands each view that differs from
// the last to the runner; the function returned hands it once more, to a
// runner started again.
function watchChart(tell) {
    const byId = (id) => document.getElementById(id);
    const [section, box, axis] = ["ChartSection", "ChartBox", "ChartAxis"].map(byId);
    axis.textContent = PageText.chartWholeAxis;
    const pixels = (text) => Number.parseFloat(text) || 0;
    const across = (e) => {
        const style = getComputedStyle(e);
        return pixels(style.paddingLeft) + pixels(style.paddingRight);
    };
    const view = () => ({
        width: Math.floor(box.clientWidth ||
            section.parentElement.clientWidth - across(section.parentElement) - across(section)),
        fontSize: pixels(getComputedStyle(box).fontSize),
        wholeAxis: axis.getAttribute("aria-pressed") === "true",
    });
    let told = null;
    const hand = (always) => {
        const v = view();
        if (!always && told !== null && ["width", "fontSize", "wholeAxis"].every((k) => v[k] === told[k])) return;
        told = v;
        tell({ kind: Message.chartView, ...v });
    };
    let frame = 0;
    const observer = new ResizeObserver(() => {
        cancelAnimationFrame(frame);
        frame = requestAnimationFrame(() => hand(false));
    });
    observer.observe(box);
    observer.observe(section.parentElement);
    axis.addEventListener("click", () => {
        axis.setAttribute("aria-pressed", String(axis.getAttribute("aria-pressed") !== "true"));
        hand(false);
    });
    hand(true);
    return () => hand(true);
}

// The chart under the controls, its table and its explanation: the texts
// that the core composed after a run that succeeded, put in place. A run
// that failed brings none, and the last chart stays.
function showChart({ markup, table, explanation }) {
    const byId = (id) => document.getElementById(id);
    const element = (tag, text) => {
        const e = document.createElement(tag);
        e.textContent = text;
        return e;
    };
    const lines = (text) => text.split("\n").filter((line) => line !== "");
    if (markup === "") return;
    showChartMarkup(markup);
    byId("ChartTable").tBodies[0].replaceChildren(...lines(table).map((line) => {
        const row = document.createElement("tr");
        row.append(...line.split("\t").map((cell) => element("td", cell)));
        return row;
    }));
    const [title, ...paragraphs] = lines(explanation);
    byId("ChartExplanationTitle").textContent = title;
    byId("ChartExplanationText").replaceChildren(...paragraphs.map((p) => element("p", p)));
    byId("ChartSection").hidden = false;
}

// The chart's section hidden and emptied: the runs it drew went with a
// runner that was lost, and the next run's chart starts anew.
function clearChart() {
    document.getElementById("ChartSection").hidden = true;
    document.getElementById("ChartBox").replaceChildren();
}
