# Draws the icons a second time into SCRATCH and fails unless every file is
# byte-identical to the build's copy in REFERENCE. EMULATOR, where set, runs
# TOOL (its words joined by |).
file(REMOVE_RECURSE ${SCRATCH})
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
execute_process(COMMAND ${EMULATOR} ${TOOL} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${result}")
endif()
file(GLOB names RELATIVE ${REFERENCE} ${REFERENCE}/kadrimo*)
list(LENGTH names count)
if(NOT count EQUAL 10)
  message(FATAL_ERROR "expected 10 icon files in ${REFERENCE}, found ${count}")
endif()
foreach(name IN LISTS names)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${REFERENCE}/${name} ${SCRATCH}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs between two runs")
  endif()
endforeach()
