# The tests of the plain C++ core, which both builds compile: the native one
# into a GoogleTest executable for each muenz_add_core_test below
# (tests/CMakeLists.txt), the page's all into one program that runs under
# node (web/CMakeLists.txt, ctest --preset web). Each build defines
# muenz_add_core_test(name SOURCES ... LIBRARIES ...) before it includes this
# file; the sources are named relative to tests/.
#
# A new test of the core goes into the SOURCES of its executable here, or
# into a new muenz_add_core_test here; a test that holds only natively goes
# into tests/CMakeLists.txt, one that holds only on WebAssembly into
# web/CMakeLists.txt.

# The long forms of the core's tests, in place of their samples: the
# quotient text against the extended division on every pair with a
# denominator up to 20000 and about 200 million random and near-tie pairs
# instead of every pair up to 3000 and about two million (where long double
# is the x87 format: about 4 minutes of processor time, preset long); the
# vector reader's arithmetic on every low and every high word and 10^8 steps
# instead of a sample of 2^24 words and 10^6 steps (on WebAssembly: about a
# minute under node).
option(MUENZ_LONG_TESTS
    "Run the core's tests in their long forms: the quotient text on far more pairs, the vector reader on every 32-bit word"
    OFF)

# The run-time layer: exceptions and the error box's text, the memo's
# capacity, number texts, the quotient text, the repair of UTF-8.
muenz_add_core_test(rtl_tests
    SOURCES ExceptionTest.cpp NumberTextTest.cpp QuotientToStrTest.cpp ValidUtf8Test.cpp
    LIBRARIES muenz::rtl)

# The experiment, its engine, and what a run shows.
muenz_add_core_test(experiment_tests
    SOURCES RandomStateTest.cpp BlockReaderTest.cpp BlockReadingTest.cpp ChanceTest.cpp ClassPoolTest.cpp
            CoinExperimentTest.cpp DrawCodingTest.cpp ExplanationTest.cpp ProbabilityTreeTest.cpp RunReceiverTest.cpp
            StartValueTest.cpp StretchRoundsTest.cpp TextPartsTest.cpp TrialAutomatonTest.cpp
    LIBRARIES muenz::report)

# The program's run against the straightforward one, with worker threads:
# the tests that the preset tsan builds and runs.
muenz_add_core_test(differential_tests
    SOURCES DifferentialTest.cpp
    LIBRARIES muenz::report muenz::reference)

# The browser page's run in steps against the window's run; its core behind
# its entry points, driven as the page's runner drives it; its chart, the
# points taken by the run in pieces against runs in one piece and the texts
# composed from them; its probability tree as markup and table rows; the
# class's pool behind its entry points, with its texts, its file, its chart
# and its tree. The Windows build, which runs the tests above under Wine, leaves them out.
if(NOT WIN32)
    muenz_add_core_test(page_run_tests
        SOURCES PageRunTest.cpp
        LIBRARIES muenz::page)
    muenz_add_core_test(page_session_tests
        SOURCES PageSessionTest.cpp
        LIBRARIES muenz::page)
    muenz_add_core_test(chart_tests
        SOURCES ChartTest.cpp
        LIBRARIES muenz::page)
    muenz_add_core_test(tree_markup_tests
        SOURCES TreeMarkupTest.cpp
        LIBRARIES muenz::page)
    muenz_add_core_test(pool_session_tests
        SOURCES PoolSessionTest.cpp
        LIBRARIES muenz::page)
endif()
