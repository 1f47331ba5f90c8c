// The core's entry points (web/PageEntryPoints.h) as functions of texts and
// byte arrays, on one instance `m` of the WebAssembly module. Texts cross as
// UTF-8; stretches and readings are the core's own bytes, which only the
// core reads. StepResult, TakeKind and CoreSize are written out from the
// C++ when the page is built. A call that the core refuses as out of order
// throws, so that no script goes on with memory the core may have freed.

function wrapCore(m) {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    const put = (bytes) => {
        m.HEAPU8.set(bytes, m._muenz_input(bytes.length));
        return bytes.length;
    };
    const putText = (text) => put(encoder.encode(text));
    const outOfOrder = (name) => new Error(`${name}: called out of order`);
    // A number that the core returned, or a pointer it returned (0: null).
    const checked = (name, result) => {
        if (result === StepResult.outOfOrder) throw outOfOrder(name);
        return result;
    };
    const pointer = (name, at) => {
        if (at === 0) throw outOfOrder(name);
        return at;
    };
    // The address and length that a span of the core's memory holds.
    const spanOf = (name, at) => {
        pointer(name, at);
        const words = new Uint32Array(m.HEAPU8.buffer, at, 2);
        return { address: words[0], length: words[1] };
    };
    const take = (kind) => {
        const { address, length } = spanOf("muenz_take", m._muenz_take(kind));
        return decoder.decode(m.HEAPU8.subarray(address, address + length));
    };
    return {
        // The generator from the start-up seed, or from a state that take(state) gave.
        start: (state = "") => m._muenz_start(putText(state)) === 1,
        // The sequence anew from the start value that `text` gives: whether it gave one.
        restart: (text) => checked("muenz_restart", m._muenz_restart(putText(text))) === 1,
        // The LinkTaken bits of what the core takes of the address's texts,
        // each null where the address leaves its key out.
        readLink: ({ count, listed, startValue }) => {
            const texts = [count, listed, startValue].map((t) => (t === null ? null : encoder.encode(t)));
            const bytes = new Uint8Array(texts.reduce((n, t) => n + (t?.length ?? 0), 0));
            let at = 0;
            for (const t of texts.filter((t) => t !== null)) {
                bytes.set(t, at);
                at += t.length;
            }
            put(bytes);
            const [c, l, s] = texts.map((t) => (t === null ? -1 : t.length));
            return checked("muenz_read_link", m._muenz_read_link(c, l, s));
        },
        setDecimalSymbol: (symbol) => m._muenz_set_decimal_separator(putText(symbol)),
        setChartView: ({ width, fontSize, wholeAxis }) => m._muenz_set_chart_view(width, fontSize, wholeAxis ? 1 : 0),
        beginRun: (countText, listed, memoLength, readers) =>
            m._muenz_begin_run(putText(countText), listed ? 1 : 0, memoLength, readers),
        step: () => checked("muenz_step", m._muenz_step()),
        // The round's stretches, each its own copy of the core's bytes.
        stretches: () => {
            const { address, length } = spanOf("muenz_round", m._muenz_round());
            return Array.from({ length }, (_, i) => {
                const at = address + i * CoreSize.stretchBytes;
                return m.HEAPU8.slice(at, at + CoreSize.stretchBytes);
            });
        },
        readStretch: (stretch) => {
            put(stretch);
            const at = pointer("muenz_read_stretch", m._muenz_read_stretch());
            return m.HEAPU8.slice(at, at + CoreSize.readingBytes);
        },
        deliver: (index, reading) => {
            put(reading);
            return checked("muenz_deliver", m._muenz_deliver(index)) === 1;
        },
        abandonRun: () => checked("muenz_abandon_run", m._muenz_abandon_run()),
        progress: () => m._muenz_progress(),
        takeLines: () => take(TakeKind.lines),
        takeError: () => take(TakeKind.error),
        takeState: () => take(TakeKind.state),
        takeChartMarkup: () => take(TakeKind.chartMarkup),
        takeChart: () => ({
            markup: take(TakeKind.chartMarkup),
            table: take(TakeKind.chartTable),
            explanation: take(TakeKind.explanation),
        }),
        takeTree: () => ({ markup: take(TakeKind.treeMarkup), table: take(TakeKind.treeTable) }),
        takeRecord: () => ({ header: take(TakeKind.csvHeader), line: take(TakeKind.record) }),
        takeAnnouncement: () => take(TakeKind.announcement),
        takeStartStatus: () => take(TakeKind.startStatus),
        takeSettingsNote: () => take(TakeKind.settingsNote),
        takeWidestTrialLines: () => take(TakeKind.widestTrialLines),
        // The class's pool (web/PoolEntryPoints.h).
        pool: {
            // The room for the bytes of the file `name` of `size` bytes, or
            // null for a file that the pool refuses for its size.
            offer: (name, size) => {
                const bytes = encoder.encode(name);
                const at = m._muenz_pool_input(bytes.length);
                m.HEAPU8.set(bytes, at);
                const room = m._muenz_pool_offer(bytes.length, size);
                return room === 0 ? null : room;
            },
            add: (room, bytes) => {
                m.HEAPU8.set(bytes, room);
                checked("muenz_pool_add", m._muenz_pool_add());
            },
            begin: () => m._muenz_pool_begin(),
            clear: () => m._muenz_pool_clear(),
            setChartView: ({ width, fontSize }) => m._muenz_pool_set_chart_view(width, fontSize),
            take: (kind) => {
                const { address, length } = spanOf("muenz_pool_take", m._muenz_pool_take(kind));
                return decoder.decode(m.HEAPU8.subarray(address, address + length));
            },
        },
    };
}
