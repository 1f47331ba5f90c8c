#pragma once

#include <cstdint>

// The core's entry points for the browser page, called by web/core.js. Each
// page worker holds one instance of the core: the runner, whose generator
// state goes on from run to run, drives the runs; any worker reads the
// stretches of an unlisted run that the runner shares out. Texts cross as
// UTF-8 bytes: the page writes a text into the room that muenz_input gives
// and passes its length; the core's texts are read from muenz_text and
// muenz_text_length. No entry point lets an exception out: a failure of a run
// leaves its error box text behind.

extern "C" {

// Seeds the generator with SeedRandom(kStartupSeed), as the program's
// start-up does, and sets the decimal separator to ".". Called once, before
// any other entry point.
void muenz_start();

// Room for `bytes` bytes of text that the next call takes. Valid until the
// next call of muenz_input; the memory grows as needed.
char* muenz_input(std::int32_t bytes);

// Takes the `bytes` bytes in the input as the decimal symbol of the
// browser's language: one character is the separator from now on; an empty
// or longer text gives ".".
void muenz_set_decimal_separator(std::int32_t bytes);

// Starts a run of the count text in the input (`bytes` long), each trial
// listed when `listed` is not 0, into a memo that holds `memoCharacters`
// characters (UTF-16 units) already. Returns a StepResult (web/PageRun.h):
// kFailed for a count text that is no integer, else kListed to go on with
// muenz_step. A run still going is dropped.
std::int32_t muenz_begin_run(std::int32_t bytes, std::int32_t listed, double memoCharacters);

// The next step of the run: a StepResult. After kRound, the round's
// stretches are muenz_stretch(0 .. muenz_round_size() - 1); each one's
// reading goes back through muenz_reading and muenz_deliver before the next
// step. After kFailed and kDone the run is over.
std::int32_t muenz_step();

// The stretches of the round, each muenz_stretch_bytes() bytes to copy to
// the worker that reads it.
std::int32_t muenz_round_size();
const void* muenz_stretch(std::int32_t index);
std::int32_t muenz_stretch_bytes();

// Reads the stretch whose bytes a runner's muenz_stretch gave, copied to
// `stretch` (muenz_input's room will do), from every phase. Returns the
// reading, muenz_reading_bytes() bytes to copy back to the runner.
const void* muenz_read_stretch(const void* stretch);
std::int32_t muenz_reading_bytes();

// Room for one reading, to copy a worker's reading into before
// muenz_deliver.
void* muenz_reading();

// Joins the reading in muenz_reading() as that of stretch `index` of the
// round, in order with the others. Returns 1 once the whole round is joined,
// else 0.
std::int32_t muenz_deliver(std::int32_t index);

// The share of the run's trials done, 0..1.
double muenz_progress();

// The lines that the run added since the last muenz_take_lines, each ended
// by "\n", as the core's text; and the error box text of a failed run ("."
// appended by the error box's rule), as the core's text.
void muenz_take_lines();
void muenz_take_error();

// The chart of the run that ended with kDone as the core's text, with the
// decimal separator (web/ChartText.h): `part` 0 the markup of the SVG element
// Chart, 1 the rows of the table ChartTable, 2 the explanation. An
// empty text unless the last run ended so.
void muenz_take_chart(std::int32_t part);

// The core's text that the last take left: its bytes and its length.
const char* muenz_text();
std::int32_t muenz_text_length();

}
