# The window for 64-bit Windows: our layer on Win32, the unit Form with its
# Published() written from ui/Form.h, and muenzexperiment.exe with its
# manifest, icon MAINICON (cli/windows/Resources.cmake draws it), form
# description TFORM1 and version information.

add_library(muenz_gui STATIC
    platform/gui/win32/FormDescription.cpp
    platform/gui/win32/TApplication.cpp
    platform/gui/win32/TButton.cpp
    platform/gui/win32/TCheckBox.cpp
    platform/gui/win32/TControl.cpp
    platform/gui/win32/TEdit.cpp
    platform/gui/win32/TForm.cpp
    platform/gui/win32/TLabel.cpp
    platform/gui/win32/TMemo.cpp
    platform/gui/win32/TMemoLines.cpp
    platform/gui/win32/WideText.cpp
    platform/gui/win32/XmlReader.cpp
)
add_library(muenz::gui ALIAS muenz_gui)
# Windows 10's functions (GetDpiForWindow); Unicode W functions only.
target_compile_definitions(muenz_gui PUBLIC _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)
target_link_libraries(muenz_gui PUBLIC muenz::rtl)

set(published_form ${CMAKE_CURRENT_BINARY_DIR}/FormPublished.cpp)
add_custom_command(OUTPUT ${published_form}
    COMMAND ${CMAKE_COMMAND} -DHEADER=${PROJECT_SOURCE_DIR}/ui/Form.h -DINCLUDE=ui/Form.h
            -DOUTPUT=${published_form} -P ${PROJECT_SOURCE_DIR}/cmake/PublishedForms.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/ui/Form.h ${PROJECT_SOURCE_DIR}/cmake/PublishedForms.cmake
    VERBATIM)
add_library(muenz_ui STATIC ui/Form.cpp ${published_form})
add_library(muenz::ui ALIAS muenz_ui)
target_link_libraries(muenz_ui PUBLIC muenz::gui muenz::report)

set(window_manifest ${CMAKE_CURRENT_BINARY_DIR}/muenzexperiment.manifest)
configure_file(${PROJECT_SOURCE_DIR}/ui/windows/muenzexperiment.manifest ${window_manifest} @ONLY)

# Adds the window program `name` with the resources of muenzexperiment.rc.in;
# NO_FORM leaves the description TFORM1 out, for the test of its absence.
function(muenz_add_window name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_FORM" "" "")
    if(ARG_NO_FORM)
        set(form_resource "")
    else()
        set(form_resource "TFORM1 RCDATA \"${PROJECT_SOURCE_DIR}/ui/Form.ui\"")
    endif()
    set(resource_script ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/ui/windows/muenzexperiment.rc.in ${resource_script} @ONLY)
    set_source_files_properties(${resource_script} PROPERTIES
        OBJECT_DEPENDS "${icon_file};${window_manifest};${PROJECT_SOURCE_DIR}/ui/Form.ui")
    add_executable(${name} WIN32 ui/main.cpp ${resource_script})
    target_link_libraries(${name} PRIVATE muenz::ui)
    target_compile_definitions(${name} PRIVATE MUENZ_APPLICATION_ID="${MUENZ_APPLICATION_ID}")
endfunction()

muenz_add_window(muenzexperiment)
if(BUILD_TESTING)
    muenz_add_window(muenzexperiment-without-form NO_FORM)
endif()

# The installer, muenzexperiment-<version>-x64.msi, of the window, the
# command line, the browser page and the licence (ui/windows/muenzexperiment.wxs,
# built by make-installer.sh). The page is the preset web's, which is built
# first (scripts/test builds release, web, windows in this order).
# The ProductCode of a version is the name-based UUID of version 5 (SHA-1,
# RFC 4122) of the version's text ("1.0.0") in the namespace
# MUENZ_UPGRADE_CODE: every build of a version is the same product, and
# anybody can compute the code of a version.
# make-installer.sh runs both from PATH.
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
set(MUENZ_PAGE ${PROJECT_SOURCE_DIR}/build/web/muenzexperiment.html CACHE FILEPATH
    "The one-file browser page that the installer carries (preset web)")
if(NOT EXISTS ${MUENZ_PAGE})
    message(FATAL_ERROR "The installer carries the browser page ${MUENZ_PAGE}: build it first (scripts/build web)")
endif()
set(installer_source ${PROJECT_SOURCE_DIR}/ui/windows/muenzexperiment.wxs)
set(make_installer ${PROJECT_SOURCE_DIR}/ui/windows/make-installer.sh)
# wixl takes the files' names relative to the folder it runs in, this one.
file(RELATIVE_PATH installed_license ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/LICENSE)
file(RELATIVE_PATH installed_page ${CMAKE_CURRENT_BINARY_DIR} ${MUENZ_PAGE})

# Adds the rule that builds the installer `output` of the package version
# `version` from this build's programs; PRODUCT_CODE gives it a product code
# other than the version's.
function(muenz_add_installer output version)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "PRODUCT_CODE" "")
    if(NOT ARG_PRODUCT_CODE)
        string(UUID ARG_PRODUCT_CODE NAMESPACE ${MUENZ_UPGRADE_CODE} NAME ${version} TYPE SHA1 UPPER)
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${make_installer} ${installer_source} ${output} ${PROJECT_VERSION}
                Version=${version} ProductCode=${ARG_PRODUCT_CODE} UpgradeCode=${MUENZ_UPGRADE_CODE}
                "Publisher=${MUENZ_PUBLISHER}" WindowExe=$<TARGET_FILE_NAME:muenzexperiment>
                CommandLineExe=$<TARGET_FILE_NAME:muenzexperiment-cli> Icon=muenzexperiment.ico
                License=${installed_license} Page=${installed_page}
        DEPENDS ${installer_source} ${make_installer} muenzexperiment muenzexperiment-cli ${icon_file}
                ${PROJECT_SOURCE_DIR}/LICENSE ${MUENZ_PAGE}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        VERBATIM)
endfunction()

set(MUENZ_INSTALLER ${CMAKE_CURRENT_BINARY_DIR}/muenzexperiment-${PROJECT_VERSION}-x64.msi)
muenz_add_installer(${MUENZ_INSTALLER} ${PROJECT_VERSION})
set(installers ${MUENZ_INSTALLER})
# For the tests of upgrades (windows_tests.cmake): a second build of this
# version; a build of it with a product code of its own, as every build had
# before the code was derived from the version; and the next version.
if(BUILD_TESTING)
    set(test_installers ${CMAKE_CURRENT_BINARY_DIR}/test-installers)
    file(MAKE_DIRECTORY ${test_installers})
    muenz_add_installer(${test_installers}/rebuilt.msi ${PROJECT_VERSION})
    muenz_add_installer(${test_installers}/own-code.msi ${PROJECT_VERSION}
        PRODUCT_CODE 3F2C1B8E-6D4A-4E59-9C07-B1A5E8D3F624)
    math(EXPR next_patch "${PROJECT_VERSION_PATCH} + 1")
    muenz_add_installer(${test_installers}/next-version.msi
        ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${next_patch})
    list(APPEND installers ${test_installers}/rebuilt.msi ${test_installers}/own-code.msi
        ${test_installers}/next-version.msi)
endif()
add_custom_target(installer ALL DEPENDS ${installers})

# The memo's benchmark under Wine (scripts/bench-windows), on the real form.
add_executable(window_memo_benchmark bench/WindowMemoBenchmark.cpp ${CMAKE_CURRENT_BINARY_DIR}/muenzexperiment.rc)
target_link_libraries(window_memo_benchmark PRIVATE muenz::ui)
