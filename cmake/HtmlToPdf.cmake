# kesp_html_to_pdf(<target> OUTPUT <pdf> SOURCES <html>... [TITLE <text>] [CONTENTS <contents.txt>]
#                  [DEPENDS <file or target>...])
#
# Builds <pdf> (relative paths are taken in the current build folder) from the HTML files at
# build time with the small Qt tool doctools/HtmlToPdf.cpp, and adds <target>, built with
# `all`, that produces it. Each HTML file starts a new page and every page is numbered; with
# CONTENTS the PDF opens with a contents page built from that contents list. Images are found
# relative to their HTML file and belong in DEPENDS so that changing one rebuilds the PDF.
# Without Qt (model-only builds) the function does nothing.
include_guard(GLOBAL)

if(NOT KESP_MODEL_ONLY AND NOT TARGET kesp_html_to_pdf_tool)
  add_executable(kesp_html_to_pdf_tool ${CMAKE_CURRENT_LIST_DIR}/../doctools/HtmlToPdf.cpp)
  target_link_libraries(kesp_html_to_pdf_tool PRIVATE Qt6::Gui)
  set_target_properties(kesp_html_to_pdf_tool PROPERTIES
    OUTPUT_NAME kesp_html_to_pdf
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/doctools)
endif()

function(kesp_html_to_pdf target)
  if(KESP_MODEL_ONLY)
    return()
  endif()
  cmake_parse_arguments(KP "" "OUTPUT;TITLE;CONTENTS" "SOURCES;DEPENDS" ${ARGN})
  if(NOT KP_OUTPUT OR NOT KP_SOURCES)
    message(FATAL_ERROR "kesp_html_to_pdf(${target}): OUTPUT and SOURCES are required")
  endif()
  if(NOT IS_ABSOLUTE "${KP_OUTPUT}")
    set(KP_OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${KP_OUTPUT}")
  endif()
  set(_sources "")
  foreach(s IN LISTS KP_SOURCES)
    if(NOT IS_ABSOLUTE "${s}")
      set(s "${CMAKE_CURRENT_SOURCE_DIR}/${s}")
    endif()
    list(APPEND _sources "${s}")
  endforeach()
  set(_title "")
  if(KP_TITLE)
    set(_title --title "${KP_TITLE}")
  endif()
  set(_contents "")
  if(KP_CONTENTS)
    set(_contents --contents "${KP_CONTENTS}")
  endif()
  get_filename_component(_dir "${KP_OUTPUT}" DIRECTORY)
  add_custom_command(
    OUTPUT "${KP_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:kesp_html_to_pdf_tool> ${_title} ${_contents} "${KP_OUTPUT}" ${_sources}
    DEPENDS kesp_html_to_pdf_tool ${_sources} ${KP_CONTENTS} ${KP_DEPENDS}
    COMMENT "Writing ${KP_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${KP_OUTPUT}")
endfunction()

# kesp_pdf_test(<test-name> <pdf> [MIN_PAGES <n>]): a test that <pdf> exists, is a PDF file
# (begins with "%PDF") and has at least <n> pages (default 1).
function(kesp_pdf_test name pdf)
  if(KESP_MODEL_ONLY)
    return()
  endif()
  cmake_parse_arguments(KT "" "MIN_PAGES" "" ${ARGN})
  if(NOT KT_MIN_PAGES)
    set(KT_MIN_PAGES 1)
  endif()
  if(NOT IS_ABSOLUTE "${pdf}")
    set(pdf "${CMAKE_CURRENT_BINARY_DIR}/${pdf}")
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} "-DPDF=${pdf}" -DMIN_PAGES=${KT_MIN_PAGES}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckPdf.cmake)
endfunction()
