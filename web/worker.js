// A worker of the page. Every worker holds one core. The runner, the first
// worker, runs the page's runs on its core, whose generator goes on from
// run to run, and reads its share of each round of an unlisted run; the
// helpers read the other stretches, which the runner sends them through the
// ports that the page connected, and send their readings back.

// The module compiles at once (the binary is inlined); newer emscripten
// releases hand it over through a promise, which this takes as well.
const core = Promise.resolve(createCore()).then((m) => {
    const c = wrapCore(m);
    c.start();
    return c;
});
const helpers = [];
let deliverReading = null;

// Lets the messages that wait be handled, then goes on: a message to one's
// own channel, which is not slowed down as nested timers are.
function nextTask() {
    return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
    });
}

// Reads the round that the core planned: stretch i on worker i modulo the
// workers, the runner's own between the others' readings, each joined in
// the core as it comes in.
function readRound(c) {
    const stretches = c.stretches();
    const workers = helpers.slice();
    return new Promise((resolve) => {
        deliverReading = (index, reading) => {
            if (c.deliver(index, reading)) resolve();
            else self.postMessage({ kind: "progress", lines: "", share: c.progress() });
        };
        const share = workers.length + 1;
        stretches.forEach((stretch, i) => {
            if (i % share !== 0) workers[i % share - 1].postMessage({ index: i, stretch }, [stretch.buffer]);
        });
        (async () => {
            for (let i = 0; i < stretches.length; i += share) {
                deliverReading(i, c.readStretch(stretches[i]));
                await nextTask();
            }
        })();
    });
}

async function run(c, { countText, listed, memoLength }) {
    let result = c.beginRun(countText, listed, memoLength);
    while (result === StepResult.listed || result === StepResult.round) {
        if (result === StepResult.round) await readRound(c);
        result = c.step();
        if (result === StepResult.listed || result === StepResult.round) {
            self.postMessage({ kind: "progress", lines: c.takeLines(), share: c.progress() });
            await nextTask();
        }
    }
    self.postMessage({
        kind: "end",
        lines: c.takeLines(),
        error: result === StepResult.failed ? c.takeError() : null,
        chart: result === StepResult.done ? c.takeChart() : null,
    });
}

// Runs are queued, so that each starts when the one before has ended.
let runs = Promise.resolve();

self.onmessage = async ({ data }) => {
    const c = await core;
    switch (data.kind) {
    case "hello":
        self.postMessage({ kind: "ready" });
        break;
    case "separator":
        c.setDecimalSymbol(data.symbol);
        break;
    case "run":
        runs = runs.then(() => run(c, data));
        break;
    case "helper":
        data.port.onmessage = ({ data: { index, reading } }) => deliverReading(index, reading);
        helpers.push(data.port);
        break;
    case "runner":
        data.port.onmessage = ({ data: { index, stretch } }) => {
            const reading = c.readStretch(stretch);
            data.port.postMessage({ index, reading }, [reading.buffer]);
        };
        break;
    }
};
