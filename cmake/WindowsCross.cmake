# What a cross-build for Windows (preset windows) needs beyond the toolchain:
# every program of the build that runs at build or test time (the icon tool,
# the control rectangles, the tests) runs under Wine, each run in a Wine
# prefix, wineserver, home and X server of its own (cmake/wine_run.sh);
# GoogleTest is built from Debian's source of it (libgtest-dev), since
# Debian has no GoogleTest for MinGW; and kadrimo.exe links everything but
# Windows' own DLLs statically.

set(KADRIMO_WINE_ROOT ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine_run.sh ${KADRIMO_WINE_ROOT})

# libstdc++, libgcc, winpthread and libssp inside the program, not beside it.
add_link_options(-static)

if(KADRIMO_TESTS)
  include(FetchContent)
  FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  FetchContent_MakeAvailable(GTest)
endif()
