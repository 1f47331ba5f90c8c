# The layers of the tree, from the bottom up, and what each may use: the
# folders its sources may include, and the libraries its target may link, all
# of them or fewer (none at all is fine). CheckLayering.cmake checks them;
# tests/CMakeLists.txt hands it the libraries of every layer target that the
# build has.
#
#   muenz_layer(<target> FOLDER <folder> INCLUDES <folder>... LINKS <library>...
#               [WINDOW] [NEVER <file>...] [EXCEPT <folder>...])
#
# WINDOW: its sources may include the headers of Qt's window modules. NEVER:
# files of the included folders that its sources may not reach, directly or
# through other headers of the tree. EXCEPT: folders inside its own that are
# not part of it (trees of their own). A library is named as
# target_link_libraries names it; muenz_<name> and muenz::<name> are the
# same. A layer of several programs (the benchmarks, the fuzzers, the tests)
# is named for them all and checked for its includes alone. Every source of
# the tree lies in the folder of one layer.

set(muenz_layers)
macro(muenz_layer target)
    cmake_parse_arguments(muenz_layer_${target} "WINDOW" "FOLDER" "INCLUDES;LINKS;NEVER;EXCEPT" ${ARGN})
    list(APPEND muenz_layers ${target})
endmacro()

# The choice of a fill and the fills themselves: only the engine, its tests
# and its benchmarks choose. Every layer above the engine counts through its
# door (experiment/bulk/BulkCount.h), which reaches none of them.
set(muenz_fill_choice
    experiment/bulk/FillChoice.h experiment/bulk/DrawCoding.h experiment/bulk/FusedBlockReaderSimd128.h)

muenz_layer(muenz_rtl FOLDER platform/rtl INCLUDES platform/rtl LINKS Qt6::Core)
# The engine counts by the rule of experiment/ (the random state, the trial
# rule, the tally) and may use nothing else of it: not the run that calls it,
# nor what a run shows.
muenz_layer(muenz_bulk FOLDER experiment/bulk INCLUDES experiment/bulk experiment platform/rtl
            LINKS muenz::rtl Threads::Threads
            NEVER experiment/CoinExperiment.h experiment/RunReceiver.h experiment/ShowTrialQuery.h
                  experiment/Chance.h)
muenz_layer(muenz_experiment FOLDER experiment INCLUDES experiment platform/rtl LINKS muenz::bulk muenz::rtl
            NEVER ${muenz_fill_choice} EXCEPT experiment/bulk)
# What a run shows, from the run and its values.
muenz_layer(muenz_report FOLDER report INCLUDES report experiment platform/rtl LINKS muenz::experiment
            NEVER ${muenz_fill_choice})
# The straightforward run is written from the rule, never from the fast path
# that it checks.
muenz_layer(muenz_reference FOLDER reference INCLUDES reference experiment platform/rtl
            LINKS muenz::experiment muenz::rtl
            NEVER experiment/TrialRule.h experiment/bulk/TrialAutomaton.h ${muenz_fill_choice})
muenz_layer(muenz_cli FOLDER cli INCLUDES cli report experiment platform/rtl LINKS muenz::report muenz::rtl
            NEVER ${muenz_fill_choice})
# Our layer on Qt (platform/gui/qt, and the headers that pick a backend) and
# on Win32 (platform/gui/win32, the target muenz_gui of the Windows build),
# which uses no Qt and nothing of the Qt backend.
muenz_layer(muenz_gui FOLDER platform/gui INCLUDES platform/gui platform/rtl WINDOW
            LINKS muenz::rtl Qt6::Widgets Qt6::UiTools EXCEPT platform/gui/win32)
muenz_layer(muenz_gui_win32 FOLDER platform/gui/win32 INCLUDES platform/gui/win32 platform/rtl)
muenz_layer(muenz_ui FOLDER ui INCLUDES ui platform/gui report experiment platform/rtl WINDOW
            LINKS muenz::gui muenz::report muenz::rtl NEVER ${muenz_fill_choice})
# The browser page's run and texts, and its entry points.
muenz_layer(muenz_page FOLDER web INCLUDES web report experiment platform/rtl LINKS muenz::report
            NEVER ${muenz_fill_choice})

# The programs above the layers: they may use every layer but each other's
# folders; the tests' fixture trees are trees of their own.
muenz_layer(muenz_fuzzers FOLDER fuzz INCLUDES fuzz report experiment platform/rtl reference cli
            NEVER ${muenz_fill_choice})
muenz_layer(muenz_benchmarks FOLDER bench WINDOW
            INCLUDES bench report experiment platform/rtl reference cli platform/gui ui web)
muenz_layer(muenz_tests FOLDER tests WINDOW
            INCLUDES tests report experiment platform/rtl reference cli platform/gui ui web
            EXCEPT tests/layering)
