# The layers of the tree, from the bottom up, and what each may use: the
# folders its sources may include, and the libraries its target may link, all
# of them or fewer (none at all is fine). CheckLayering.cmake checks them;
# tests/CMakeLists.txt hands it the libraries of every layer target that the
# build has.
#
#   muenz_layer(<target> FOLDER <folder> INCLUDES <folder>... LINKS <library>...
#               [WINDOW] [NEVER <file>...])
#
# WINDOW: its sources may include the headers of Qt's window modules. NEVER:
# files of the included folders that its sources may not reach, directly or
# through other headers of the tree. A library is named as target_link_libraries
# names it; muenz_<name> and muenz::<name> are the same.

set(muenz_layers)
macro(muenz_layer target)
    cmake_parse_arguments(muenz_layer_${target} "WINDOW" "FOLDER" "INCLUDES;LINKS;NEVER" ${ARGN})
    list(APPEND muenz_layers ${target})
endmacro()

muenz_layer(muenz_rtl FOLDER platform/rtl INCLUDES platform/rtl LINKS Qt6::Core)
muenz_layer(muenz_experiment FOLDER experiment INCLUDES experiment platform/rtl LINKS muenz::rtl Threads::Threads)
# The straightforward run is written from the rule, never from the fast path
# that it checks.
muenz_layer(muenz_reference FOLDER reference INCLUDES reference experiment platform/rtl
            LINKS muenz::experiment muenz::rtl
            NEVER experiment/TrialRule.h experiment/TrialAutomaton.h experiment/DrawCoding.h)
muenz_layer(muenz_cli FOLDER cli INCLUDES cli experiment platform/rtl LINKS muenz::experiment muenz::rtl)
muenz_layer(muenz_gui FOLDER platform/gui INCLUDES platform/gui platform/rtl WINDOW
            LINKS muenz::rtl Qt6::Widgets Qt6::UiTools)
muenz_layer(muenz_ui FOLDER ui INCLUDES ui platform/gui experiment platform/rtl WINDOW
            LINKS muenz::gui muenz::experiment muenz::rtl)
