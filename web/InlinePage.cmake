# Writes the page PAGE from the template in SOURCE_DIR with its styles, its
# script (the message kinds, the page's, the chart's) and the worker's script
# (the module CORE, the core's numbers that node writes out with the program
# CONSTANTS, the message kinds, core.js, worker.js) inlined, so that the one
# file needs nothing else. Stops when an inlined text would end its element
# early.
file(READ ${SOURCE_DIR}/page.css PAGE_STYLE)
file(READ ${SOURCE_DIR}/chart.css chart_style)
string(APPEND PAGE_STYLE "${chart_style}")
file(READ ${SOURCE_DIR}/messages.js messages)
file(READ ${SOURCE_DIR}/page.js page_script)
file(READ ${SOURCE_DIR}/chart.js chart_script)
string(CONCAT PAGE_SCRIPT "${messages}" "\n" "${page_script}" "${chart_script}")
file(READ ${CORE} core_module)
execute_process(COMMAND node ${CONSTANTS} OUTPUT_VARIABLE constants COMMAND_ERROR_IS_FATAL ANY)
file(READ ${SOURCE_DIR}/core.js core_wrapper)
file(READ ${SOURCE_DIR}/worker.js worker_script)
string(CONCAT WORKER_SCRIPT "${core_module}" "\n" "${constants}" "${messages}" "\n" "${core_wrapper}" "\n"
       "${worker_script}")
foreach(text IN ITEMS PAGE_STYLE PAGE_SCRIPT WORKER_SCRIPT)
    string(TOLOWER "${${text}}" lower)
    if(lower MATCHES "</(script|style)")
        message(FATAL_ERROR "${text} holds an end tag that would end its element")
    endif()
endforeach()
configure_file(${SOURCE_DIR}/muenzexperiment.html ${PAGE} @ONLY)
