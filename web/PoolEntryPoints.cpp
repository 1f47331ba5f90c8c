/*
 * Forwards C calls from the page's script to one static PoolSession, so that the pool and a
 * half-delivered file last from call to call. Input and offer hand out addresses to write to; a
 * take hands out a text as address and length.
 */
#include "web/PoolEntryPoints.h"

#include "web/PoolSession.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The one pool of this instance of the module.
web::PoolSession pool;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* muenz_pool_input(std::int32_t bytes) { return pool.Input(bytes); }

EMSCRIPTEN_KEEPALIVE char* muenz_pool_offer(std::int32_t nameBytes, double fileBytes)
{
    return pool.Offer(nameBytes, fileBytes);
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_pool_add() { return pool.Add(); }

EMSCRIPTEN_KEEPALIVE void muenz_pool_begin() { pool.Begin(); }

EMSCRIPTEN_KEEPALIVE void muenz_pool_clear() { pool.Clear(); }

EMSCRIPTEN_KEEPALIVE void muenz_pool_set_chart_view(double width, double fontSize)
{
    pool.SetChartView(width, fontSize);
}

EMSCRIPTEN_KEEPALIVE const web::MemorySpan* muenz_pool_take(std::int32_t kind)
{
    // Static because the script reads the span after the return; the next take that yields a text
    // overwrites it.
    static web::MemorySpan span;
    const std::optional<std::string_view> text = pool.Take(kind);
    if (!text) return nullptr;
    span = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text->data())),
            static_cast<std::uint32_t>(text->size())};
    return &span;
}

}  // extern "C"
