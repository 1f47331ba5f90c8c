# Fails when a layer of the tree under ROOT reaches beyond what Layers.cmake
# lets it use: when a source in its folder includes a file of the tree
# outside the folders of its layer, reaches a file that its layer may never
# use (directly or through other headers of the tree), includes a quoted file
# that is not in the tree, or a header of a window module of Qt where its
# layer may not; when an include names no file; or when the layer's target
# links a library that the layer does not list; or when a source of the tree
# lies in no layer's folder. Each fault is reported on a line of its own.
#
#   cmake -DROOT=<tree> -DWINDOW_HEADER_DIRS=<dir>|<dir>...
#         [-DLINKS_<target>=<library>|...]... -P CheckLayering.cmake
#
# WINDOW_HEADER_DIRS: the include directories of Qt's window modules
# (QtWidgets, QtGui, QtUiTools); an angle include of a header found in one of
# them, or spelt with such a directory's name, is a window header.
# LINKS_<target>: the libraries that the target of a layer links (its
# LINK_LIBRARIES), empty when it links none; a layer without it is not checked
# for links. Lists are separated by "|", as a test's command line keeps them
# whole.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

string(REPLACE "|" ";" window_header_dirs "${WINDOW_HEADER_DIRS}")
set(window_modules)
foreach(dir IN LISTS window_header_dirs)
    get_filename_component(module "${dir}" NAME)
    list(APPEND window_modules "${module}")
endforeach()
file(REAL_PATH "${ROOT}" root)

set(faults)

# Reads the includes of ROOT/<file> and sets, in the caller's scope,
# <prefix>_tree: the files of the tree they name, relative to ROOT (a quoted
# name is looked for next to the file first, then from the root);
# <prefix>_missing: quoted names that are not in the tree; <prefix>_system:
# angle names that are not in the tree; <prefix>_unparsed: include lines that
# name no file.
function(read_includes file prefix)
    set(tree)
    set(missing)
    set(system)
    set(unparsed)
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    get_filename_component(file_dir "${ROOT}/${file}" DIRECTORY)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            list(APPEND unparsed "${line}")
            continue()
        endif()
        set(quoted "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        set(resolved "")
        if(quoted STREQUAL "\"" AND EXISTS "${file_dir}/${name}")
            file(REAL_PATH "${file_dir}/${name}" resolved)
        elseif(EXISTS "${ROOT}/${name}")
            file(REAL_PATH "${ROOT}/${name}" resolved)
        endif()
        if(resolved)
            file(RELATIVE_PATH relative "${root}" "${resolved}")
            list(APPEND tree "${relative}")
        elseif(quoted STREQUAL "\"")
            list(APPEND missing "${name}")
        else()
            list(APPEND system "${name}")
        endif()
    endforeach()
    set(${prefix}_tree "${tree}" PARENT_SCOPE)
    set(${prefix}_missing "${missing}" PARENT_SCOPE)
    set(${prefix}_system "${system}" PARENT_SCOPE)
    set(${prefix}_unparsed "${unparsed}" PARENT_SCOPE)
endfunction()

# Whether the angle include `name` is a header of a window module of Qt.
function(is_window_header name result)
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
    set(${result} ${window} PARENT_SCOPE)
endfunction()

# Checks that `source` reaches none of the files in `never` through the
# includes of the tree.
function(check_never source folder never)
    read_includes("${source}" direct)
    set(seen)
    foreach(first IN LISTS direct_tree)
        set(work "${first}")
        while(work)
            list(POP_FRONT work file)
            if(file IN_LIST seen)
                continue()
            endif()
            list(APPEND seen "${file}")
            if(file IN_LIST never)
                if(file STREQUAL first)
                    list(APPEND faults "${source} includes ${file}, which ${folder}/ may not use")
                else()
                    list(APPEND faults "${source} includes ${file} through ${first}, which ${folder}/ may not use")
                endif()
                continue()
            endif()
            read_includes("${file}" next)
            list(APPEND work ${next_tree})
        endwhile()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Sets `result` to whether the file `file` of the tree lies in one of
# `folders`.
function(lies_in file folders result)
    set(inside FALSE)
    foreach(folder IN LISTS folders)
        if(file MATCHES "^${folder}/")
            set(inside TRUE)
        endif()
    endforeach()
    set(${result} ${inside} PARENT_SCOPE)
endfunction()

# Checks every #include of the sources of the layer of `target`.
function(check_includes target)
    set(folder "${muenz_layer_${target}_FOLDER}")
    file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        lies_in("${source}" "${muenz_layer_${target}_EXCEPT}" excepted)
        if(excepted)
            continue()
        endif()
        read_includes("${source}" includes)
        foreach(line IN LISTS includes_unparsed)
            list(APPEND faults "${source}: an include that names no file: ${line}")
        endforeach()
        foreach(name IN LISTS includes_missing)
            list(APPEND faults "${source} includes ${name}, which is not in the tree")
        endforeach()
        foreach(file IN LISTS includes_tree)
            lies_in("${file}" "${muenz_layer_${target}_INCLUDES}" inside)
            if(NOT inside)
                list(APPEND faults "${source} includes ${file}")
            endif()
        endforeach()
        if(NOT muenz_layer_${target}_WINDOW)
            foreach(name IN LISTS includes_system)
                is_window_header("${name}" window)
                if(window)
                    list(APPEND faults "${source} includes <${name}> of Qt's window modules")
                endif()
            endforeach()
        endif()
        if(muenz_layer_${target}_NEVER)
            check_never("${source}" "${folder}" "${muenz_layer_${target}_NEVER}")
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Checks that the target of a layer links only libraries that its layer lists.
function(check_links target)
    string(REPLACE "|" ";" libraries "${LINKS_${target}}")
    set(allowed "${muenz_layer_${target}_LINKS}")
    list(JOIN allowed ", " allowed_text)
    foreach(library IN LISTS libraries)
        string(REGEX REPLACE "^muenz_" "muenz::" name "${library}")
        if(NOT name IN_LIST allowed)
            list(APPEND faults "${target} links ${library}, which is not one of ${allowed_text}")
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Checks that every source of the tree (outside build folders: build/ and
# any other with a CMakeCache.txt, such as the package build's
# obj-<triplet>/; hidden ones and npm's) lies in the folder of a layer, or in
# a folder it excepts.
function(check_coverage)
    set(covered)
    foreach(target IN LISTS muenz_layers)
        list(APPEND covered "${muenz_layer_${target}_FOLDER}" ${muenz_layer_${target}_EXCEPT})
    endforeach()
    file(GLOB entries RELATIVE "${ROOT}" LIST_DIRECTORIES true "${ROOT}/*")
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^(build|\\.)" OR NOT IS_DIRECTORY "${ROOT}/${entry}"
           OR EXISTS "${ROOT}/${entry}/CMakeCache.txt")
            continue()
        endif()
        file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${entry}/*.h" "${ROOT}/${entry}/*.cpp")
        foreach(source IN LISTS sources)
            if(source MATCHES "/node_modules/")
                continue()
            endif()
            lies_in("${source}" "${covered}" inside)
            if(NOT inside)
                list(APPEND faults "${source} lies in no layer")
            endif()
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

check_coverage()
foreach(target IN LISTS muenz_layers)
    check_includes(${target})
    if(DEFINED LINKS_${target})
        check_links(${target})
    endif()
endforeach()

if(faults)
    # Indented, so that message() keeps each fault on its line unwrapped.
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "A layer reaches beyond what it may use:\n  ${report}")
endif()
