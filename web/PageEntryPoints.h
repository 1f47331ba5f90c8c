#pragma once

#include "web/PageBoundary.h"

#include <cstdint>

// The core's entry points for the browser page, called by web/core.js. Each
// page worker holds one instance of the core: the runner, whose generator
// state goes on from run to run, drives the runs; any worker reads the
// stretches of an unlisted run that the runner hands out. Texts cross as
// UTF-8 bytes: the page writes a text into the room that muenz_input gives
// and passes its length; the core's texts come from muenz_take. The numbers
// they share with the script are in PageBoundary.h. No entry point lets an
// exception out: a failure of a run leaves its error box text behind, and a
// call out of order returns kOutOfOrder (or a null pointer) and changes
// nothing. Each forwards to the method of the same name of one PageSession
// (PageSession.h), which holds the core's state between the calls.

extern "C" {

// Starts the core, before any other entry point but muenz_input: the
// generator from SeedRandom(kStartupSeed), as the program's start-up does,
// when `stateBytes` is 0; else from the state text in the input, as
// muenz_take(kState) gave it, with the start value of its sequence (a runner
// started again after one that was lost). Sets the decimal separator to ".".
// Returns 1, or 0 for a state text that is not one (the generator is then
// seeded as at start-up).
std::int32_t muenz_start(std::int32_t stateBytes);

// Starts the sequence of runs anew from the start value that the text in
// the input (`bytes` long) gives: decimal, 0 to 4294967295, blanks around it
// allowed (experiment::ParseStartValue). The generator from SeedRandom of
// it, as the program's start-up seeds it with 1; the runs after it draw from
// its sequence and their records name it; the chart's runs stay, and the
// last run can no longer be dropped. Returns 1; 0 for a text that is no
// start value, which changes nothing and leaves the note that names the text
// and the range (muenz_take(kSettingsNote)); kOutOfOrder while a run goes
// on.
std::int32_t muenz_restart(std::int32_t bytes);

// Reads the settings of the page's address (web/LinkSettings.h): the texts
// of its count, its listing and its start value stand in the input one after
// the other, `countBytes`, `listedBytes` and `startBytes` long, a negative
// length for a key that the address leaves out. A start value taken starts
// the sequence anew as muenz_restart does. Returns the LinkTaken bits of the
// settings taken, and leaves the note on those ignored
// (muenz_take(kSettingsNote), empty when none was); kOutOfOrder while a run
// goes on.
std::int32_t muenz_read_link(std::int32_t countBytes, std::int32_t listedBytes, std::int32_t startBytes);

// Room for `bytes` bytes (0 or more) of text or data that the next call
// takes. Valid until the next call of muenz_input.
char* muenz_input(std::int32_t bytes);

// Takes the `bytes` bytes in the input as the decimal symbol of the
// browser's language: one character is the separator from now on; an empty
// or longer text gives ".".
void muenz_set_decimal_separator(std::int32_t bytes);

// The chart's markup from now on is drawn `width` CSS pixels wide with
// texts of `fontSize` CSS pixels, its frequency axis from 0 to 1 when
// `wholeAxis` is not 0, else zoomed to the data (web/ChartText.h).
void muenz_set_chart_view(double width, double fontSize, std::int32_t wholeAxis);

// Starts a run of the count text in the input (`bytes` long), each trial
// listed when `listed` is not 0, into a memo that holds `memoCharacters`
// characters (UTF-16 units) already, its rounds planned for `readers`
// workers. Returns a StepResult: kFailed for a count text that is no
// integer, else kListed to go on with muenz_step. A run still going is
// dropped.
std::int32_t muenz_begin_run(std::int32_t bytes, std::int32_t listed, double memoCharacters, std::int32_t readers);

// The next step of the run that muenz_begin_run started: a StepResult. After
// kRound, every stretch of muenz_round() must be delivered before the next
// step; after kFailed and kDone the run is over. kOutOfOrder without a run
// going, or with a round not wholly delivered.
std::int32_t muenz_step();

// The stretches of the round that the last step planned: the address of the
// first and their count, each kStretchBytes bytes to copy to the worker that
// reads it. Null unless the last step returned kRound.
const web::MemorySpan* muenz_round();

// Reads the stretch whose kStretchBytes bytes are in the input (copied from
// a runner's muenz_round) from every phase. Returns the reading,
// kReadingBytes bytes to copy back to the runner, valid until the next call;
// null unless the input holds kStretchBytes bytes of a stretch of at most
// experiment::StretchRounds::kMostStretchBlocks blocks.
const void* muenz_read_stretch();

// Joins the reading whose kReadingBytes bytes are in the input as that of
// stretch `index` of the round, in order with the others. Returns 1 once the
// whole round is joined (or the join failed, which the next step reports),
// else 0; kOutOfOrder without a round or for an index outside it, or when the
// input holds no reading.
std::int32_t muenz_deliver(std::int32_t index);

// Drops the run that muenz_begin_run last started, in the middle of a listed
// run, with a round handed out (whose readings then go nowhere) or over: the
// generator and the chart's runs stand again as at muenz_begin_run, and the
// run leaves nothing, no lines, no chart point, no tree, record,
// announcement or error box text. Returns 1; kOutOfOrder without a run
// begun since the last one dropped.
std::int32_t muenz_abandon_run();

// The share of the run's trials done, 0..1; 1 without a run.
double muenz_progress();

// A text of the core (TakeKind): its address and length, valid until the
// next muenz_take. The chart's markup is empty before the first run that
// ended with its evaluation and while a run goes on, the chart's other texts
// and the tree's unless the last run ended with its evaluation, the record
// and the announcement while a run goes on; kLines hands each line over once. Null for a kind
// that is none.
const web::MemorySpan* muenz_take(std::int32_t kind);

}
