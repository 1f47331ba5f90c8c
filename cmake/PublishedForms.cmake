# Writes the Published() of the form class that HEADER declares, for the
# Win32 layer (platform/gui/win32/Published.h): the class's name, each field
# that a Q_PROPERTY line declares as "<namespace>::<Class>* <Name> MEMBER
# <Name>", and each handler that a Q_INVOKABLE line declares as "void
# <Name>(gui::TObject* ...)". It includes HEADER and the headers that its
# Q_MOC_INCLUDE lines name. Fails on a header that declares no form class.
#
#   cmake -DHEADER=<form header> -DINCLUDE=<header as included> -DOUTPUT=<.cpp> -P PublishedForms.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${HEADER}" text)
if(NOT text MATCHES "class ([A-Za-z_][A-Za-z0-9_]*) : public gui::TForm")
    message(FATAL_ERROR "${HEADER} declares no class derived from gui::TForm")
endif()
set(form ${CMAKE_MATCH_1})

set(includes "#include \"${INCLUDE}\"\n")
string(REGEX MATCHALL "Q_MOC_INCLUDE\\(\"[^\"]+\"\\)" mocIncludes "${text}")
foreach(line IN LISTS mocIncludes)
    string(REGEX REPLACE "Q_MOC_INCLUDE\\(\"([^\"]+)\"\\)" "\\1" header "${line}")
    string(APPEND includes "#include \"${header}\"\n")
endforeach()

set(fields "")
string(REGEX MATCHALL "Q_PROPERTY\\([A-Za-z0-9_:]+\\* [A-Za-z0-9_]+ MEMBER [A-Za-z0-9_]+\\)" properties "${text}")
foreach(line IN LISTS properties)
    string(REGEX MATCH "Q_PROPERTY\\(([A-Za-z0-9_:]+)\\* ([A-Za-z0-9_]+) MEMBER ([A-Za-z0-9_]+)\\)" _ "${line}")
    set(type ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    string(REGEX REPLACE ".*::" "" class "${type}")
    string(APPEND fields "         gui::PublishedField(&${form}::${name}, \"${name}\", \"${class}\"),\n")
endforeach()

set(handlers "")
string(REGEX MATCHALL "Q_INVOKABLE void [A-Za-z0-9_]+\\(gui::TObject\\*" methods "${text}")
foreach(line IN LISTS methods)
    string(REGEX REPLACE "Q_INVOKABLE void ([A-Za-z0-9_]+)\\(.*" "\\1" name "${line}")
    string(APPEND handlers "         gui::PublishedHandler(&${form}::${name}, \"${name}\"),\n")
endforeach()

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT
"// Written by cmake/PublishedForms.cmake from ${INCLUDE}.
${includes}
const gui::TPublished& ${form}::Published() const
{
    static const gui::TPublished published{
        \"${form}\",
        {
${fields}        },
        {
${handlers}        }};
    return published;
}
")
