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

# The installer, muenzexperiment-<version>-x64.msi, of the window and the
# command line (ui/windows/muenzexperiment.wxs).
find_program(WIXL wixl REQUIRED)
set(MUENZ_INSTALLER ${CMAKE_CURRENT_BINARY_DIR}/muenzexperiment-${PROJECT_VERSION}-x64.msi)
set(installer_source ${PROJECT_SOURCE_DIR}/ui/windows/muenzexperiment.wxs)
add_custom_command(OUTPUT ${MUENZ_INSTALLER}
    COMMAND ${WIXL} --arch x64 --output ${MUENZ_INSTALLER} -D Version=${PROJECT_VERSION}
            -D WindowExe=$<TARGET_FILE_NAME:muenzexperiment>
            -D CommandLineExe=$<TARGET_FILE_NAME:muenzexperiment-cli> -D Icon=muenzexperiment.ico
            ${installer_source}
    DEPENDS ${installer_source} muenzexperiment muenzexperiment-cli ${icon_file}
    # wixl takes the files' names relative to the folder it runs in.
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
add_custom_target(installer ALL DEPENDS ${MUENZ_INSTALLER})

# The memo's benchmark under Wine (scripts/bench-windows), on the real form.
add_executable(window_memo_benchmark bench/WindowMemoBenchmark.cpp ${CMAKE_CURRENT_BINARY_DIR}/muenzexperiment.rc)
target_link_libraries(window_memo_benchmark PRIVATE muenz::ui)
