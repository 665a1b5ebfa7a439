# The first step of an install: stops it, before it copies anything, where a
# file it is to copy has not been built. Reads KADRIMO_INSTALL_INPUTS (the
# files) and KADRIMO_BUILD_DIR (the build tree, for the message).
set(missing)
foreach(file IN LISTS KADRIMO_INSTALL_INPUTS)
  if(NOT EXISTS "${file}")
    string(APPEND missing "\n  ${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Nothing installed: the build tree lacks${missing}\n"
    "Build it first: cmake --build ${KADRIMO_BUILD_DIR}")
endif()
