# The game for 64-bit Windows (preset windows): MinGW-w64, and the static Qt
# for Windows that scripts/windows_qt.sh builds into its cache, with the
# host's Qt tools (moc, rcc, uic), which are of the same version.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

if(NOT KADRIMO_QT_WINDOWS)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows_qt.sh --prefix
    OUTPUT_VARIABLE KADRIMO_QT_WINDOWS OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT EXISTS ${KADRIMO_QT_WINDOWS}/.complete)
  message(FATAL_ERROR "No Qt for Windows in ${KADRIMO_QT_WINDOWS}: scripts/windows_qt.sh builds it")
endif()
# A tree configured with an earlier build of it finds Qt anew.
get_cmake_property(cached CACHE_VARIABLES)
foreach(name IN LISTS cached)
  if(name MATCHES "^Qt6.*_DIR$" AND NOT "${${name}}" MATCHES "^${KADRIMO_QT_WINDOWS}/")
    unset(${name} CACHE)
  endif()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH ${KADRIMO_QT_WINDOWS})
# Try-compile projects read this file again; the folder goes with them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KADRIMO_QT_WINDOWS)

# A static Qt links its plugins into the program only where their CMake
# packages are found; Debian 13's Qt skips them unless told (a patch of
# Debian's, meant for shared builds).
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

set(QT_HOST_PATH /usr)
file(GLOB KADRIMO_QT_HOST_INFO /usr/lib/*/cmake/Qt6HostInfo)
cmake_path(GET KADRIMO_QT_HOST_INFO PARENT_PATH QT_HOST_PATH_CMAKE_DIR)
