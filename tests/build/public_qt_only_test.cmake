# The rule that keeps Qt's private headers out of src/ (cmake/PublicQtOnly.cmake,
# run as the build runs it) against one-line files: each line of `refused`
# must fail it, naming the file and line; each line of `allowed` must pass.
# usage: cmake -DCHECK=cmake/PublicQtOnly.cmake -DWORK=DIR -P public_qt_only_test.cmake
cmake_minimum_required(VERSION 3.25)
set(refused
    [=[#include <QtGui/private/qguiapplication_p.h>]=]
    [=[  #  include "qpa/qplatformintegration.h"]=]
    [=[#include <private/qobject_p.h>]=]
    [=[#include <QtCore/qglobal_p.h>]=]
    [=[#include <QtGui/6.8.2/QtGui/qpa/qplatformtheme.h>]=])
set(allowed
    [=[#include <QAccessible>]=]
    [=[#include <QtGui/qaccessible.h>]=]
    [=[#include "window/speech/announcer.h"]=]
    [=[// Not <QtGui/private/qguiapplication_p.h>: #include <private/x_p.h> is no include]=])

string(RANDOM LENGTH 8 run)
set(root "${WORK}/${run}")
set(failures 0)
foreach(kind IN ITEMS refused allowed)
  foreach(line IN LISTS ${kind})
    file(REMOVE_RECURSE "${root}")
    file(WRITE "${root}/src/window/probe.cpp" "${line}\n")
    execute_process(
      COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${root}" "-DSTAMP=${root}/stamp" -P "${CHECK}"
      RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_QUIET)
    if(kind STREQUAL "refused" AND (status EQUAL 0 OR NOT said MATCHES "src/window/probe.cpp:1:"))
      message("FAIL: not refused (exit ${status}): ${line}\n${said}")
      math(EXPR failures "${failures} + 1")
    elseif(kind STREQUAL "allowed" AND (NOT status EQUAL 0 OR NOT EXISTS "${root}/stamp"))
      message("FAIL: refused (exit ${status}), expected to pass: ${line}\n${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${root}")
if(failures)
  message(FATAL_ERROR "${failures} lines judged wrongly")
endif()
list(LENGTH refused refused_count)
list(LENGTH allowed allowed_count)
message("OK: ${refused_count} private includes refused, ${allowed_count} public lines passed")
