# The game uses Qt's public API only: no file under src/ includes a private
# or platform (qpa) header of Qt's, and no target made from src/ links one of
# Qt's private modules (Qt6::GuiPrivate and the like). Such a header ties the
# game to one patch release of Qt, and a fresh machine lacks it.
#
# Included by the project, kadrimo_public_qt_only() checks both when the
# build is configured and adds a rule that checks the includes again before
# any of those targets is compiled. Run as a script (cmake -DSOURCE_DIR=...
# -DSTAMP=... -P PublicQtOnly.cmake) it checks the includes and touches STAMP.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # the project's policies, run alone too
endif()

# A private header: one under private/ or qpa/, or named *_p.h, as Qt names
# its private headers.
set(KADRIMO_PRIVATE_QT_INCLUDE
    "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*/)?((private|qpa)/[^>\"]*|[^>\"/]*_p\\.h)[>\"]")

# Every file under src/; a file added or removed makes the project configure
# again.
function(kadrimo_source_files source_dir out)
  set(again CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(again)
  endif()
  file(GLOB_RECURSE files ${again} LIST_DIRECTORIES false
       "${source_dir}/src/*.h" "${source_dir}/src/*.cpp" "${source_dir}/src/*.in")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(kadrimo_check_includes source_dir)
  kadrimo_source_files("${source_dir}" files)
  set(found)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "${KADRIMO_PRIVATE_QT_INCLUDE}")
        file(RELATIVE_PATH name "${source_dir}" "${file}")
        string(STRIP "${line}" line)
        string(APPEND found "\n  ${name}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
  if(found)
    message(FATAL_ERROR "The game uses Qt's public API only; private or qpa headers included:"
                        "${found}")
  endif()
endfunction()

# Every target made from a directory under src/ (each with its own list of
# what it links).
function(kadrimo_source_targets out)
  get_property(dirs DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  set(targets)
  foreach(dir IN LISTS dirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE in_project)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${dir}")
    if(in_project AND relative MATCHES "^src/")
      get_property(here DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
      list(APPEND targets ${here})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(kadrimo_public_qt_only)
  kadrimo_check_includes("${PROJECT_SOURCE_DIR}")
  kadrimo_source_targets(targets)
  set(stamp "${CMAKE_BINARY_DIR}/public_qt_only.stamp")
  kadrimo_source_files("${PROJECT_SOURCE_DIR}" files)
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DSTAMP=${stamp}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS ${files} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Checking that src/ includes Qt's public headers only"
    VERBATIM)
  add_custom_target(kadrimo_public_qt_only DEPENDS "${stamp}")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(INTERFACE_LIBRARY|UTILITY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(link MATCHES "Qt[0-9]*::[A-Za-z0-9]*Private")
        message(FATAL_ERROR "The game uses Qt's public API only; ${target} links ${link}")
      endif()
    endforeach()
    add_dependencies(${target} kadrimo_public_qt_only)
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  kadrimo_check_includes("${SOURCE_DIR}")
  file(TOUCH "${STAMP}")
endif()
