# Writes the page PAGE from the template in SOURCE_DIR with its styles (the
# page's, the chart's, the tree's), its script (the chart's and what keeps
# results after the page's) and the worker's script (the module CORE,
# core.js, worker.js) inlined, so that the one file needs nothing else.
# Stops when an inlined text would end its element early.
file(READ ${SOURCE_DIR}/page.css PAGE_STYLE)
foreach(part IN ITEMS chart.css tree.css)
    file(READ ${SOURCE_DIR}/${part} style)
    string(APPEND PAGE_STYLE "${style}")
endforeach()
file(READ ${SOURCE_DIR}/page.js PAGE_SCRIPT)
foreach(part IN ITEMS chart.js keep.js)
    file(READ ${SOURCE_DIR}/${part} script)
    string(APPEND PAGE_SCRIPT "${script}")
endforeach()
file(READ ${CORE} core_module)
file(READ ${SOURCE_DIR}/core.js core_wrapper)
file(READ ${SOURCE_DIR}/worker.js worker_script)
string(CONCAT WORKER_SCRIPT "${core_module}" "\n" "${core_wrapper}" "\n" "${worker_script}")
foreach(text IN ITEMS PAGE_STYLE PAGE_SCRIPT WORKER_SCRIPT)
    string(TOLOWER "${${text}}" lower)
    if(lower MATCHES "</(script|style)")
        message(FATAL_ERROR "${text} holds an end tag that would end its element")
    endif()
endforeach()
configure_file(${SOURCE_DIR}/muenzexperiment.html ${PAGE} @ONLY)
