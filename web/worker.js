// A worker of the page. Every worker holds one core. The runner, the first
// worker, runs the page's runs on its core, whose generator goes on from
// run to run; the helpers read stretches of an unlisted run, which the
// runner hands them through the ports that the page connected, and send
// their readings back; the pool worker pools the teacher's files (pool.js).
// Message kinds: messages.js.

// The module compiles at once (the binary is inlined); newer emscripten
// releases hand it over through a promise, which this takes as well.
const core = Promise.resolve(createCore()).then(wrapCore);

// The stretches a helper holds at once: the next one waits while the
// reading of the one before travels back.
const kStretchesInFlight = 2;

// The helpers by the page's id: their port, the stretches of the round
// that they hold, and how long they have held them without a reading.
const helpers = new Map();
// The round being read, while there is one, and the number of the last
// round, which its stretches carry to the helpers and back: a reading that
// comes back from an earlier round (one that ended before all its stretches
// were needed) is not this round's.
let round = null;
let roundNumber = 0;
// The page's numbers of the last run begun, of the run going (0: none),
// and of the last run that the page asked to abandon, which that run sees
// between its tasks.
let begun = 0;
let going = 0;
let abandoned = 0;

// Lets the messages that wait be handled, then goes on: a message to one's
// own channel, which is not slowed down as nested timers are.
function nextTask() {
    return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
    });
}

// Reads the round that the core planned. Each helper takes the next waiting
// stretch whenever it has fewer than kStretchesInFlight, and the runner the
// next one between their messages, so a slower worker reads fewer; each
// reading is joined in the core as it comes in. The stretches of a helper
// that is lost wait again; a helper that holds stretches and sends no
// reading for kSilentMs is lost, and the page ends it.
function readRound(c) {
    const stretches = c.stretches();
    const waiting = stretches.map((_, i) => i);
    for (const helper of helpers.values()) helper.held.clear();
    return new Promise((resolve, reject) => {
        let wake = null;  // resumes the runner's own reading
        const endWatch = watchSilence((passed) => {
            for (const [id, helper] of helpers) {
                if (helper.held.size === 0) continue;
                helper.silentMs += passed;
                if (helper.silentMs <= kSilentMs) continue;
                helpers.delete(id);
                r.giveBack(helper);
                self.postMessage({ kind: Message.helperSilent, id });
            }
        });
        const r = {
            number: ++roundNumber,
            // Ends the round, joined or dropped: a reading that comes in
            // later for it is ignored.
            end() {
                round = null;
                endWatch();
                wake?.();
                resolve();
            },
            deliver(index, reading) {
                if (round !== r) return;
                if (c.deliver(index, reading)) {
                    r.end();
                } else {
                    self.postMessage({ kind: Message.progress, lines: "", share: c.progress() });
                }
            },
            handOut(helper) {
                if (helper.held.size === 0) helper.silentMs = 0;
                while (round === r && helper.held.size < kStretchesInFlight && waiting.length > 0) {
                    const index = waiting.shift();
                    helper.held.add(index);
                    helper.port.postMessage({ kind: Message.stretch, round: r.number, index, stretch: stretches[index] });
                }
            },
            giveBack(helper) {
                waiting.unshift(...[...helper.held].sort((a, b) => a - b));
                helper.held.clear();
                wake?.();
            },
        };
        round = r;
        for (const helper of helpers.values()) r.handOut(helper);
        (async () => {
            while (round === r) {
                if (waiting.length > 0) {
                    const index = waiting.shift();
                    r.deliver(index, c.readStretch(stretches[index]));
                    await nextTask();
                } else {
                    await new Promise((resume) => { wake = resume; });
                    wake = null;
                }
            }
        })().catch((error) => {
            endWatch();
            reject(error);
        });
    });
}

// The core drops the last run begun, going or over, and the page hears so.
function abandonRun(c, number) {
    c.abandonRun();
    self.postMessage({ kind: Message.abandoned, number, state: c.takeState(), startStatus: c.takeStartStatus() });
}

// The sequence anew, once the runs before have ended: the run before it can
// no longer be abandoned.
function restart(c, { text }) {
    const started = c.restart(text);
    if (started) begun = 0;
    self.postMessage({
        kind: Message.restarted, started, note: c.takeSettingsNote(), state: c.takeState(),
        startStatus: c.takeStartStatus(),
    });
}

// A run abandoned (Message.abandon) stops at its next task, its round
// dropped.
async function run(c, { number, countText, listed, memoLength }) {
    const goesOn = (result) => result === StepResult.listed || result === StepResult.round;
    begun = going = number;
    let result = c.beginRun(countText, listed, memoLength, helpers.size + 1);
    while (goesOn(result) && abandoned !== number) {
        if (result === StepResult.round) await readRound(c);
        if (abandoned === number) break;
        result = c.step();
        if (goesOn(result)) {
            self.postMessage({ kind: Message.progress, lines: c.takeLines(), share: c.progress() });
            await nextTask();
        }
    }
    going = 0;
    if (goesOn(result)) {
        abandonRun(c, number);
        return;
    }
    self.postMessage({
        kind: Message.end,
        lines: c.takeLines(),
        error: c.takeError() || null,
        chart: result === StepResult.done ? c.takeChart() : null,
        tree: result === StepResult.done ? c.takeTree() : null,
        record: c.takeRecord(),
        announcement: c.takeAnnouncement(),
        state: c.takeState(),
        startStatus: c.takeStartStatus(),
    });
}

// Runs are queued, so that each starts when the one before has ended.
let runs = Promise.resolve();

// A fault of the core or of this script ends the worker's part: thrown
// again outside the promise, it reaches the page as the worker's error.
self.addEventListener("unhandledrejection", (event) => {
    setTimeout(() => { throw event.reason; });
});

self.onmessage = async ({ data }) => {
    const c = await core;
    switch (data.kind) {
    case Message.hello: {
        c.start(data.state ?? "");
        const link = data.link === undefined ? null : { taken: c.readLink(data.link), note: c.takeSettingsNote() };
        self.postMessage({
            kind: Message.ready, state: c.takeState(), widestTrialLines: c.takeWidestTrialLines(),
            startStatus: c.takeStartStatus(), link,
        });
        break;
    }
    case Message.ping:
        self.postMessage({ kind: Message.pong });
        break;
    case Message.separator:
        c.setDecimalSymbol(data.symbol);
        break;
    case Message.run:
        runs = runs.then(() => run(c, data));
        break;
    case Message.restart:
        runs = runs.then(() => restart(c, data));
        break;
    case Message.abandon:
        // A run that has ended before the page could show its end is
        // dropped all the same; one that has not yet begun is dropped at
        // its begin.
        abandoned = data.number;
        if (going === data.number) round?.end();
        else if (begun === data.number) abandonRun(c, data.number);
        break;
    case Message.chartView: {
        c.setChartView(data);
        const markup = c.takeChartMarkup();
        if (markup !== "") self.postMessage({ kind: Message.chart, markup });
        break;
    }
    case Message.helper: {
        const helper = { port: data.port, held: new Set(), silentMs: 0 };
        helper.port.onmessage = ({ data: { round: number, index, reading } }) => {
            if (round?.number !== number) return;
            round.deliver(index, reading);
            // A reading that comes in after its helper was lost joins as
            // well (its stretch, handed out again, is then ignored), but
            // the lost helper takes no more.
            if (helpers.get(data.id) !== helper) return;
            helper.held.delete(index);
            helper.silentMs = 0;
            round?.handOut(helper);
        };
        helpers.set(data.id, helper);
        round?.handOut(helper);
        break;
    }
    case Message.helperLost: {
        const helper = helpers.get(data.id);
        helpers.delete(data.id);
        if (helper !== undefined) round?.giveBack(helper);
        break;
    }
    case Message.poolFiles:
    case Message.poolClear:
    case Message.poolView:
        poolMessage(c, data);
        break;
    case Message.runner:
        data.port.onmessage = ({ data: { round: number, index, stretch } }) => {
            const reading = c.readStretch(stretch);
            data.port.postMessage({ kind: Message.reading, round: number, index, reading }, [reading.buffer]);
        };
        break;
    }
};
