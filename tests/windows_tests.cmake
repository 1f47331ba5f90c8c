# The Windows build (preset windows, in MUENZ_WINDOWS_BUILD_DIR) run under
# Wine, headless, in a prefix of its own that the fixture wine_prefix makes
# once for all of them and removes at the end: the cross-built unit tests,
# and the program against the native one (WindowsCliTest.cpp). One at a time,
# as the regional settings test changes the prefix's registry. Each runs
# through with_windows_build.sh, which skips it while the Windows build has
# no programs.
find_program(WINE wine REQUIRED)
find_program(WINDOWS_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
find_program(WRESTOOL wrestool REQUIRED)

set(windows_cli ${MUENZ_WINDOWS_BUILD_DIR}/muenzexperiment-cli.exe)
set(with_windows_build ${CMAKE_CURRENT_SOURCE_DIR}/with_windows_build.sh ${windows_cli})
set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)
# No display, no dialog, no download of Mono or Gecko; the locale fixed, so
# that the prefix's regional settings and the native program's agree.
set(wine_environment
    WINEPREFIX=${wine_prefix} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=" LC_ALL=C.UTF-8)
set(no_display DISPLAY=unset: WAYLAND_DISPLAY=unset:)

add_test(NAME wine_prefix COMMAND ${with_windows_build} ${CMAKE_CURRENT_SOURCE_DIR}/wine_prefix.sh create)
add_test(NAME wine_prefix_removed COMMAND ${with_windows_build} ${CMAKE_CURRENT_SOURCE_DIR}/wine_prefix.sh remove)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine_prefix_removed PROPERTIES FIXTURES_CLEANUP wine)
set(wine_tests wine_prefix wine_prefix_removed)

foreach(suite IN ITEMS rtl_tests experiment_tests differential_tests cli_tests)
    add_test(NAME windows_${suite} COMMAND ${with_windows_build} ${WINE} ${MUENZ_WINDOWS_BUILD_DIR}/tests/${suite}.exe)
    list(APPEND wine_tests windows_${suite})
endforeach()

add_executable(windows_cli_tests WindowsCliTest.cpp CliProcess.h CliProcess.cpp)
target_link_libraries(windows_cli_tests PRIVATE GTest::gtest GTest::gtest_main Qt6::Core)
target_compile_definitions(windows_cli_tests PRIVATE
    MUENZ_CLI_PATH="$<TARGET_FILE:muenzexperiment-cli>" MUENZ_WINDOWS_CLI_PATH="${windows_cli}"
    MUENZ_WINE="${WINE}")
add_dependencies(windows_cli_tests muenzexperiment-cli)
add_test(NAME windows_cli COMMAND ${with_windows_build} $<TARGET_FILE:windows_cli_tests>)
list(APPEND wine_tests windows_cli)

# The window under Wine on a virtual display of its own, driven with xdotool
# and read by window_reader.exe; it stops the prefix's server, which then
# starts again with that display.
find_program(XVFB Xvfb REQUIRED)
find_program(XDOTOOL xdotool REQUIRED)
find_program(OPENBOX openbox REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(ENV_PROGRAM env REQUIRED)
add_executable(windows_window_tests WindowsWindowTest.cpp CliProcess.h CliProcess.cpp MsiTables.h MsiTables.cpp)
target_link_libraries(windows_window_tests PRIVATE GTest::gtest GTest::gtest_main Qt6::Core)
target_compile_definitions(windows_window_tests PRIVATE
    MUENZ_CLI_PATH="$<TARGET_FILE:muenzexperiment-cli>" MUENZ_WINE="${WINE}"
    MUENZ_WINDOWS_WINDOW_PATH="${MUENZ_WINDOWS_BUILD_DIR}/muenzexperiment.exe"
    MUENZ_WINDOWS_NO_FORM_PATH="${MUENZ_WINDOWS_BUILD_DIR}/muenzexperiment-without-form.exe"
    MUENZ_WINDOW_READER_PATH="${MUENZ_WINDOWS_BUILD_DIR}/tests/window_reader.exe"
    MUENZ_WINDOWS_INSTALLER_PATH="${MUENZ_WINDOWS_BUILD_DIR}/muenzexperiment-${PROJECT_VERSION}-x64.msi"
    MUENZ_VERSION="${PROJECT_VERSION}")
add_dependencies(windows_window_tests muenzexperiment-cli)
# The discovered tests keep only the first item of a list-valued property,
# so they take their environment through env(1) instead: without LC_ALL,
# Wine in a C locale makes no shortcut named "Münzexperiment".
set_target_properties(windows_window_tests PROPERTIES
    CROSSCOMPILING_EMULATOR "${with_windows_build};${ENV_PROGRAM};--unset=DISPLAY;--unset=WAYLAND_DISPLAY;${wine_environment}")
gtest_discover_tests(windows_window_tests TEST_PREFIX windows_window. DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK wine_prefix LABELS windows FIXTURES_REQUIRED wine TIMEOUT 300 SKIP_RETURN_CODE 77)

# The installer's tables read back, and the installer under Wine with
# msiexec /qn, without a display: per machine and per user, built again,
# upgraded, refused as a downgrade, removed (WindowsInstallerTest.cpp).
add_executable(windows_installer_tests WindowsInstallerTest.cpp CliProcess.h CliProcess.cpp MsiTables.h MsiTables.cpp)
target_link_libraries(windows_installer_tests PRIVATE GTest::gtest GTest::gtest_main Qt6::Core)
target_compile_definitions(windows_installer_tests PRIVATE
    MUENZ_CLI_PATH="$<TARGET_FILE:muenzexperiment-cli>" MUENZ_WINE="${WINE}"
    MUENZ_WINDOWS_INSTALLER_PATH="${MUENZ_WINDOWS_BUILD_DIR}/muenzexperiment-${PROJECT_VERSION}-x64.msi"
    MUENZ_TEST_INSTALLERS="${MUENZ_WINDOWS_BUILD_DIR}/test-installers"
    MUENZ_UPGRADE_CODE="${MUENZ_UPGRADE_CODE}" MUENZ_PUBLISHER="${MUENZ_PUBLISHER}"
    MUENZ_VERSION="${PROJECT_VERSION}")
set_target_properties(windows_installer_tests PROPERTIES
    CROSSCOMPILING_EMULATOR "${with_windows_build};${ENV_PROGRAM};--unset=DISPLAY;--unset=WAYLAND_DISPLAY;${wine_environment}")
gtest_discover_tests(windows_installer_tests TEST_PREFIX windows_installer. DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK wine_prefix LABELS windows FIXTURES_REQUIRED wine TIMEOUT 300 SKIP_RETURN_CODE 77)

foreach(test IN LISTS wine_tests)
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "${wine_environment}" ENVIRONMENT_MODIFICATION "${no_display}"
        RESOURCE_LOCK wine_prefix LABELS windows SKIP_RETURN_CODE 77)
    if(NOT test MATCHES "^wine_prefix")
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
endforeach()

# What the program carries: only the DLLs of every Windows, the icon, and the
# version of the project.
add_test(NAME windows_resources
    COMMAND ${with_windows_build} ${CMAKE_CURRENT_SOURCE_DIR}/windows_resources.sh
            ${WINDOWS_OBJDUMP} ${WRESTOOL} ${windows_cli} ${PROJECT_VERSION})
# The window's: the description TFORM1 and the manifest (type 24) besides.
add_test(NAME windows_window_resources
    COMMAND ${with_windows_build} ${CMAKE_CURRENT_SOURCE_DIR}/windows_resources.sh ${WINDOWS_OBJDUMP} ${WRESTOOL}
            ${MUENZ_WINDOWS_BUILD_DIR}/muenzexperiment.exe ${PROJECT_VERSION} 10:TFORM1 24:1)
set_tests_properties(windows_resources windows_window_resources PROPERTIES LABELS windows SKIP_RETURN_CODE 77)

# The winget manifests of the installer (packaging/winget/make-manifests.sh)
# against the schemas of tests/winget/, with Debian's ajv and js-yaml.
find_program(NODE node REQUIRED)
add_test(NAME windows_winget_manifests
    COMMAND ${with_windows_build} ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/winget_manifests_test.js
            ${PROJECT_SOURCE_DIR}/packaging/winget/make-manifests.sh
            ${MUENZ_WINDOWS_BUILD_DIR}/muenzexperiment-${PROJECT_VERSION}-x64.msi ${CMAKE_CURRENT_SOURCE_DIR}/winget)
set_tests_properties(windows_winget_manifests PROPERTIES
    ENVIRONMENT NODE_PATH=/usr/share/nodejs LABELS windows SKIP_RETURN_CODE 77)
