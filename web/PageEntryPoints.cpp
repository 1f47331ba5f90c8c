/*
 * Exports the C functions that the page's script calls on the WebAssembly module and turns the
 * results of one static session into plain numbers and pointers. Texts and data come in through
 * the buffer of muenz_input, so the script fills that buffer first and then makes the call that
 * reads it. Ranges go out as the address of a MemorySpan, to be read before the next one is asked
 * for.
 */
#include "web/PageEntryPoints.h"

#include "web/PageSession.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>

namespace {

// The one core of this instance of the module.
web::PageSession session;

// The address in the module's memory and the length of `range`, valid
// until the next call; null for none.
template <typename Range>
const web::MemorySpan* SpanOf(const std::optional<Range>& range) noexcept
{
    // Static per instantiation: muenz_round and muenz_take have different range types, so neither
    // overwrites the other's span.
    static web::MemorySpan span;
    if (!range) return nullptr;
    // The length counts elements: stretches for muenz_round, bytes for muenz_take.
    span = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(range->data())),
            static_cast<std::uint32_t>(range->size())};
    return &span;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_start(std::int32_t stateBytes) { return session.Start(stateBytes) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_restart(std::int32_t bytes) { return session.Restart(bytes); }

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_read_link(std::int32_t countBytes, std::int32_t listedBytes,
                                                  std::int32_t startBytes)
{
    return session.ReadLink(countBytes, listedBytes, startBytes);
}

EMSCRIPTEN_KEEPALIVE char* muenz_input(std::int32_t bytes) { return session.Input(bytes); }

EMSCRIPTEN_KEEPALIVE void muenz_set_decimal_separator(std::int32_t bytes) { session.SetDecimalSeparator(bytes); }

EMSCRIPTEN_KEEPALIVE void muenz_set_chart_view(double width, double fontSize, std::int32_t wholeAxis)
{
    session.SetChartView(width, fontSize, wholeAxis != 0);
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_begin_run(std::int32_t bytes, std::int32_t listed, double memoCharacters,
                                                  std::int32_t readers)
{
    return session.BeginRun(bytes, listed != 0, memoCharacters, readers);
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_step() { return session.Step(); }

EMSCRIPTEN_KEEPALIVE const web::MemorySpan* muenz_round() { return SpanOf(session.Round()); }

// Points at the session's one reading, which muenz_deliver overwrites too.
EMSCRIPTEN_KEEPALIVE const void* muenz_read_stretch() { return session.ReadStretch(); }

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_deliver(std::int32_t index) { return session.Deliver(index); }

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_abandon_run() { return session.AbandonRun(); }

EMSCRIPTEN_KEEPALIVE double muenz_progress() { return session.Progress(); }

// An empty text still gives a span, of length 0; null means an unknown kind.
EMSCRIPTEN_KEEPALIVE const web::MemorySpan* muenz_take(std::int32_t kind) { return SpanOf(session.Take(kind)); }

}  // extern "C"
