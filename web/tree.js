
// The probability tree of a run that succeeded and its two tables, as the
// core composed them, put in place: the rows of the branches, and after an
// empty line those of the chances after five heads. Each cell carries its
// column's heading, which a narrow screen shows beside it. The class's tree
// goes into the elements whose ids have `prefix` "Class" before the run's.
function showTree({ markup, table }, prefix = "") {
    const byId = (id) => document.getElementById(prefix + id);
    if (markup === "") return;
    byId("TreeBox").innerHTML = markup;
    const [branches, afterFive] = table.split("\n\n");
    for (const [id, rows] of [["TreeTable", branches], ["TreeAfterFiveTable", afterFive]]) {
        const shown = byId(id);
        const headings = [...shown.tHead.rows[0].cells].map((heading) => heading.textContent);
        shown.tBodies[0].replaceChildren(...rows.split("\n").filter((line) => line !== "").map((line) => {
            const row = document.createElement("tr");
            row.append(...line.split("\t").map((cell, column) => {
                const td = document.createElement("td");
                td.textContent = cell;
                td.dataset.label = headings[column];
                return td;
            }));
            return row;
        }));
    }
    byId("TreeSection").hidden = false;
}
