# Build rules for the generated pictures of the data set.
#
# wardrobe_pictures(NAME target SCRIPT gen.py ARGS ... DEPENDS ... SVG_DIR dir PNG_DIR dir
#                   XML_DIR dir XML_OUTPUTS ...)
# runs "SCRIPT ARGS --list" at configure time for the picture names, then adds one
# command that runs the generator (SVG sources and resource files) and one
# rsvg-convert command per picture, so touching one SVG renders one PNG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TAVRIN_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)

function(wardrobe_pictures)
  cmake_parse_arguments(W "" "NAME;SCRIPT;SVG_DIR;PNG_DIR;XML_DIR" "ARGS;DEPENDS;XML_OUTPUTS" ${ARGN})
  execute_process(COMMAND ${TAVRIN_PYTHON} ${W_SCRIPT} ${W_ARGS} --list
                  OUTPUT_VARIABLE names RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "${W_SCRIPT} --list failed:\n${err}")
  endif()
  string(REPLACE "\n" ";" names "${names}")
  list(FILTER names EXCLUDE REGEX "^$")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${W_SCRIPT} ${W_DEPENDS})

  set(svgs)
  set(pngs)
  foreach(n IN LISTS names)
    list(APPEND svgs ${W_SVG_DIR}/${n}.svg)
    list(APPEND pngs ${W_PNG_DIR}/${n}.png)
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${W_NAME}.stamp)
  add_custom_command(
    OUTPUT ${stamp} ${svgs} ${W_XML_OUTPUTS}
    COMMAND ${TAVRIN_PYTHON} ${W_SCRIPT} ${W_ARGS} --svg ${W_SVG_DIR} --xml ${W_XML_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${W_SCRIPT} ${W_DEPENDS}
    COMMENT "Drawing ${W_NAME}"
    VERBATIM)
  # The folder is made once per build by the data build's start (Data/CMakeLists.txt).
  set_property(GLOBAL APPEND PROPERTY TAVRIN_DATA_FOLDERS ${W_PNG_DIR})
  foreach(n IN LISTS names)
    add_custom_command(
      OUTPUT ${W_PNG_DIR}/${n}.png
      COMMAND ${RSVG_CONVERT} -o ${W_PNG_DIR}/${n}.png ${W_SVG_DIR}/${n}.svg
      DEPENDS ${W_SVG_DIR}/${n}.svg
      COMMENT "" VERBATIM)  # no progress line: a process each in Makefiles
  endforeach()
  add_custom_target(${W_NAME} DEPENDS ${pngs} ${W_XML_OUTPUTS})
  set_property(GLOBAL APPEND PROPERTY TAVRIN_DATA_TARGETS ${W_NAME})
endfunction()
