#pragma once

#include "web/PageBoundary.h"

#include <cstdint>

// The entry points of the class's pool, called by web/core.js in the page's
// worker that pools the teacher's files, beside those of PageEntryPoints.h
// (muenz_start and muenz_set_decimal_separator set that worker up as any
// other). A file crosses in two steps: its name into the room of
// muenz_pool_input and its size to muenz_pool_offer, which gives room for
// its bytes or refuses a file too large before a byte of it is read; then
// its bytes into that room and muenz_pool_add. The pool's texts come from
// muenz_pool_take, their kinds in PoolBoundary.h. No entry point lets an
// exception out. Each forwards to the method of the same name of one
// PoolSession (PoolSession.h).

extern "C" {

// Room for `bytes` bytes (0 or more) of a file's name, as UTF-8. Valid
// until the next call.
char* muenz_pool_input(std::int32_t bytes);

// The file named by the first `nameBytes` bytes of the input, of
// `fileBytes` bytes: room for its bytes, valid until the next offer; null
// for a file larger than report::kLargestRunsFileBytes, which is left out
// with its message, and for a size that is none.
char* muenz_pool_offer(std::int32_t nameBytes, double fileBytes);

// Adds the file of the last offer with the bytes in its room to the pool:
// a row, or its message. Returns 1; kOutOfOrder without an offer since the
// last add.
std::int32_t muenz_pool_add();

// The teacher picks or drops files: the status counts from here on.
void muenz_pool_begin();

// Empties the pool.
void muenz_pool_clear();

// The class's chart from now on is drawn `width` CSS pixels wide with
// texts of `fontSize` CSS pixels (web/ChartText.h).
void muenz_pool_set_chart_view(double width, double fontSize);

// A text of the pool (PoolTakeKind): its address and length, valid until
// the next muenz_pool_take. Null for a kind that is none.
const web::MemorySpan* muenz_pool_take(std::int32_t kind);

}
