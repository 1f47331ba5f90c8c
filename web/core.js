// The core's entry points (web/PageEntryPoints.h) as functions of texts and
// byte arrays, on one instance `m` of the WebAssembly module. Texts cross as
// UTF-8; stretches and readings are the core's own bytes, which only the
// core reads.
const StepResult = Object.freeze({ failed: 0, done: 1, listed: 2, round: 3 });
const ChartPart = Object.freeze({ markup: 0, table: 1, explanation: 2 });

function wrapCore(m) {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    const put = (bytes) => {
        const at = m._muenz_input(bytes.length);
        m.HEAPU8.set(bytes, at);
        return at;
    };
    const putText = (text) => {
        const bytes = encoder.encode(text);
        put(bytes);
        return bytes.length;
    };
    const taken = () => {
        const at = m._muenz_text();
        return decoder.decode(m.HEAPU8.subarray(at, at + m._muenz_text_length()));
    };
    const copy = (at, length) => m.HEAPU8.slice(at, at + length);
    return {
        start: () => m._muenz_start(),
        setDecimalSymbol: (symbol) => m._muenz_set_decimal_separator(putText(symbol)),
        beginRun: (countText, listed, memoLength) =>
            m._muenz_begin_run(putText(countText), listed ? 1 : 0, memoLength),
        step: () => m._muenz_step(),
        stretches: () => {
            const stretches = [];
            for (let i = 0; i < m._muenz_round_size(); ++i) {
                stretches.push(copy(m._muenz_stretch(i), m._muenz_stretch_bytes()));
            }
            return stretches;
        },
        readStretch: (stretch) => copy(m._muenz_read_stretch(put(stretch)), m._muenz_reading_bytes()),
        deliver: (index, reading) => {
            m.HEAPU8.set(reading, m._muenz_reading());
            return m._muenz_deliver(index) === 1;
        },
        progress: () => m._muenz_progress(),
        takeLines: () => {
            m._muenz_take_lines();
            return taken();
        },
        takeError: () => {
            m._muenz_take_error();
            return taken();
        },
        takeChart: () => {
            const part = (p) => {
                m._muenz_take_chart(p);
                return taken();
            };
            return { markup: part(ChartPart.markup), table: part(ChartPart.table), explanation: part(ChartPart.explanation) };
        },
    };
}
