# The launcher of cmake/Utf8BuildTools.cmake, as the project sets it, under
# both generators the presets use: a custom command and a custom target of
# a scratch project, built with no LANG, LANGUAGE or LC_* in the
# environment, must each find a UTF-8 locale.
# usage: cmake -DMODULE=cmake/Utf8BuildTools.cmake -DWORK=DIR -P utf8_build_tools_test.cmake
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 run)
set(root "${WORK}/${run}")
file(WRITE "${root}/src/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
include([==[${MODULE}]==])
kadrimo_build_tools_in_utf8()
add_custom_command(OUTPUT command.txt COMMAND locale charmap > command.txt)
add_custom_target(probe ALL COMMAND locale charmap > target.txt DEPENDS command.txt)
")
set(no_locale -E env --unset=LANG --unset=LANGUAGE --unset=LC_ALL --unset=LC_CTYPE
  --unset=LC_MESSAGES "${CMAKE_COMMAND}")
set(failures 0)
foreach(generator IN ITEMS "Unix Makefiles" Ninja)
  set(tree "${root}/${generator}")
  execute_process(COMMAND "${CMAKE_COMMAND}" ${no_locale} -S "${root}/src" -B "${tree}"
      -G "${generator}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(status EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" ${no_locale} --build "${tree}"
      RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  endif()
  foreach(rule IN ITEMS command target)
    set(charmap "(nothing)")
    if(EXISTS "${tree}/${rule}.txt")
      file(STRINGS "${tree}/${rule}.txt" charmap)
    endif()
    if(NOT status EQUAL 0 OR NOT charmap STREQUAL "UTF-8")
      message("FAIL: ${generator}: the custom ${rule} ran with character map ${charmap}, "
        "expected UTF-8 (exit ${status})\n${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${root}")
if(failures)
  message(FATAL_ERROR "${failures} rules ran outside a UTF-8 locale")
endif()
message("OK: custom commands and targets run under UTF-8 with Unix Makefiles and Ninja")
