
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
    byId("ChartBox").innerHTML = markup;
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
