# Writes the page PAGE from the template in SOURCE_DIR with its styles (the
# page's, the chart's, the tree's, the class's), its script (the page's texts
# that node writes out with the program CONSTANTS, the message kinds, the QR
# code's encoder QR_ENCODER with its licence notice, the page's, the chart's,
# what keeps results, the tree's, the class's) and the worker's script (the
# module CORE, the core's numbers that CONSTANTS writes out, the message
# kinds, core.js, worker.js, pool.js) inlined, so that the one file needs
# nothing else. Stops when an inlined text would end its element early.
file(READ ${SOURCE_DIR}/page.css PAGE_STYLE)
foreach(part IN ITEMS chart.css tree.css class.css)
    file(READ ${SOURCE_DIR}/${part} style)
    string(APPEND PAGE_STYLE "${style}")
endforeach()
file(READ ${SOURCE_DIR}/messages.js messages)
file(READ ${SOURCE_DIR}/page.js page_script)
file(READ ${SOURCE_DIR}/chart.js chart_script)
file(READ ${SOURCE_DIR}/keep.js keep_script)
file(READ ${QR_ENCODER} qr_encoder)
# The encoder without the indentation of its lines, a fifth of its size,
# which keeps the page under its budget: no string of the encoder spans a
# line, so none changes.
string(REGEX REPLACE "\n +" "\n" qr_encoder "${qr_encoder}")
execute_process(COMMAND node ${CONSTANTS} page OUTPUT_VARIABLE page_texts COMMAND_ERROR_IS_FATAL ANY)
string(CONCAT PAGE_SCRIPT "${page_texts}" "${messages}" "\n" "${qr_encoder}" "\n" "${page_script}" "${chart_script}"
       "${keep_script}")
# The tree's script after them, then the class's part.
file(READ ${SOURCE_DIR}/tree.js tree_script)
file(READ ${SOURCE_DIR}/class.js class_script)
string(APPEND PAGE_SCRIPT "${tree_script}" "${class_script}")
file(READ ${CORE} core_module)
execute_process(COMMAND node ${CONSTANTS} worker OUTPUT_VARIABLE constants COMMAND_ERROR_IS_FATAL ANY)
file(READ ${SOURCE_DIR}/core.js core_wrapper)
file(READ ${SOURCE_DIR}/worker.js worker_script)
file(READ ${SOURCE_DIR}/pool.js pool_script)
# The page's own styles and scripts go in without their comments and their
# lines' indentation, which the sources keep for their readers: a third of
# their bytes, and the file stays small enough for a slow school network.
# A comment line of a script is one whose first text is "//"; no script
# holds a string or template that spans lines, so a line's indentation is
# never text. The module CORE goes in as emscripten wrote it.
function(muenz_strip_comments variable)
    set(text "${${variable}}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()
foreach(part IN ITEMS constants messages core_wrapper worker_script pool_script)
    muenz_strip_comments(${part})
endforeach()
string(CONCAT WORKER_SCRIPT "${core_module}" "\n" "${constants}" "${messages}" "\n" "${core_wrapper}" "\n"
       "${worker_script}" "${pool_script}")
muenz_strip_comments(PAGE_STYLE)
muenz_strip_comments(PAGE_SCRIPT)
foreach(text IN ITEMS PAGE_STYLE PAGE_SCRIPT WORKER_SCRIPT)
    string(TOLOWER "${${text}}" lower)
    if(lower MATCHES "</(script|style)")
        message(FATAL_ERROR "${text} holds an end tag that would end its element")
    endif()
endforeach()
configure_file(${SOURCE_DIR}/muenzexperiment.html ${PAGE} @ONLY)
