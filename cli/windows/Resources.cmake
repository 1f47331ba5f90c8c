# The Windows program's resources: the icon that Explorer shows, drawn at
# build time from the window's SVG at the sizes Windows asks for, and the
# version information of its properties, from project(VERSION).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(icon_source ${PROJECT_SOURCE_DIR}/ui/muenzexperiment.svg)
set(icon_file ${CMAKE_CURRENT_BINARY_DIR}/muenzexperiment.ico)
# The small sizes as bitmaps, which every Windows reads; 256 as PNG, as
# Windows keeps its largest size.
set(icon_bitmap_sizes 16 24 32 48 64)
set(icon_png_size 256)
set(icon_images)
set(icotool_arguments)
foreach(size IN LISTS icon_bitmap_sizes icon_png_size)
    set(image ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
    add_custom_command(OUTPUT ${image}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${image} ${icon_source}
        DEPENDS ${icon_source}
        VERBATIM)
    list(APPEND icon_images ${image})
    if(size EQUAL icon_png_size)
        list(APPEND icotool_arguments --raw=${image})
    else()
        list(APPEND icotool_arguments ${image})
    endif()
endforeach()
add_custom_command(OUTPUT ${icon_file}
    COMMAND ${ICOTOOL} --create --output ${icon_file} ${icotool_arguments}
    DEPENDS ${icon_images}
    VERBATIM)

set(resource_script ${CMAKE_CURRENT_BINARY_DIR}/muenzexperiment-cli.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/muenzexperiment-cli.rc.in ${resource_script} @ONLY)
set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS ${icon_file})
target_sources(muenzexperiment-cli PRIVATE ${resource_script} ${icon_file})
