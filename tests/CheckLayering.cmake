# Fails when the core reaches up: when a source of experiment/ or
# platform/rtl/ under ROOT includes a file of the tree outside the layers it
# may use (experiment/ uses experiment/ and platform/rtl/, platform/rtl/ only
# itself) or a header of a window module of Qt, or when the core's targets
# link a library above them. Each fault is reported on a line of its own.
#
#   cmake -DROOT=<tree> -DWINDOW_HEADER_DIRS=<dir>|<dir>...
#         -DEXPERIMENT_LIBRARIES=<lib>|... -DRTL_LIBRARIES=<lib>|...
#         -P CheckLayering.cmake
#
# WINDOW_HEADER_DIRS: the include directories of Qt's window modules
# (QtWidgets, QtGui, QtUiTools); an angle include of a header found in one of
# them, or spelt with such a directory's name, is a fault. Lists are
# separated by "|", as a test's command line keeps them whole.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" window_header_dirs "${WINDOW_HEADER_DIRS}")
set(window_modules)
foreach(dir IN LISTS window_header_dirs)
    get_filename_component(module "${dir}" NAME)
    list(APPEND window_modules "${module}")
endforeach()

set(faults)

# Checks every #include of the sources in ROOT/<layer> against the layers in
# `allowed` (folders relative to ROOT).
function(check_includes layer allowed)
    file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
        get_filename_component(source_dir "${ROOT}/${source}" DIRECTORY)
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
                list(APPEND faults "${source}: an include that names no file: ${line}")
                continue()
            endif()
            set(quoted "${CMAKE_MATCH_1}")
            set(name "${CMAKE_MATCH_2}")
            # A file of the tree: next to the source (quoted only), or from the root.
            set(resolved "")
            if(quoted STREQUAL "\"" AND EXISTS "${source_dir}/${name}")
                file(REAL_PATH "${source_dir}/${name}" resolved)
            elseif(EXISTS "${ROOT}/${name}")
                file(REAL_PATH "${ROOT}/${name}" resolved)
            endif()
            if(resolved)
                file(REAL_PATH "${ROOT}" root)
                file(RELATIVE_PATH relative "${root}" "${resolved}")
                set(inside FALSE)
                foreach(folder IN LISTS allowed)
                    if(relative MATCHES "^${folder}/")
                        set(inside TRUE)
                    endif()
                endforeach()
                if(NOT inside)
                    list(APPEND faults "${source} includes ${relative}")
                endif()
                continue()
            endif()
            if(quoted STREQUAL "\"")
                list(APPEND faults "${source} includes ${name}, which is not in the tree")
                continue()
            endif()
            string(REGEX REPLACE "/.*" "" first "${name}")
            set(window FALSE)
            if(first IN_LIST window_modules)
                set(window TRUE)
            endif()
            foreach(dir IN LISTS window_header_dirs)
                if(EXISTS "${dir}/${name}")
                    set(window TRUE)
                endif()
            endforeach()
            if(window)
                list(APPEND faults "${source} includes <${name}> of Qt's window modules")
            endif()
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Checks that the libraries of one core target are none of those above it.
function(check_libraries target libraries)
    string(REPLACE "|" ";" libraries "${libraries}")
    foreach(library IN LISTS libraries)
        if(library MATCHES "^(muenz::gui|muenz_gui|muenz::ui|muenz_ui|muenzexperiment(-cli)?|Qt6?::(Widgets|Gui|UiTools|Test))$")
            list(APPEND faults "${target} links ${library}")
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

check_includes(experiment "experiment;platform/rtl")
check_includes(platform/rtl "platform/rtl")
check_libraries(muenz_experiment "${EXPERIMENT_LIBRARIES}")
check_libraries(muenz_rtl "${RTL_LIBRARIES}")

if(faults)
    list(JOIN faults "\n" report)
    message(FATAL_ERROR "The core reaches up:\n${report}")
endif()
