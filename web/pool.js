// The pool worker's part: the teacher's files pooled on its core, which
// does every rule. Each File is read here, off the page's thread, only
// once the core has taken its size, so that a file too large is never
// read; then its bytes go to the core. After each message the page gets
// every text of the pool anew. The messages are handled one after the
// other.
let poolTasks = Promise.resolve();

function poolMessage(c, data) {
    poolTasks = poolTasks.then(() => poolTask(c, data));
}

async function poolTask(c, { kind, files, view }) {
    if (kind === Message.poolClear) c.pool.clear();
    c.pool.setChartView(view);
    if (kind === Message.poolFiles) {
        c.pool.begin();
        for (const file of files) {
            if (c.pool.offer(file.name, file.size) === null) continue;
            let bytes;
            try {
                bytes = new Uint8Array(await file.arrayBuffer());
            } catch {
                // A file that can no longer be read (moved, or its
                // permission taken) is read as empty, and named so.
                bytes = new Uint8Array(0);
            }
            // The file's room, offered again for the size read: a file that
            // changed since it was picked is taken as it is now.
            const room = c.pool.offer(file.name, bytes.length);
            if (room !== null) c.pool.add(room, bytes);
        }
    }
    const take = (k) => c.pool.take(PoolTakeKind[k]);
    self.postMessage({
        kind: Message.pool,
        answers: kind,
        status: take("status"),
        rows: take("rows"),
        totals: take("totals"),
        faults: take("faults"),
        pooled: take("pooled"),
        chart: take("chartMarkup"),
        tree: { markup: take("treeMarkup"), table: take("treeTable") },
        csv: take("csv"),
    });
}
