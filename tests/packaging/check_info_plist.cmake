# Makes the bundle's Info.plist from TEMPLATE the way CMake does on macOS,
# with the MACOSX_BUNDLE_* values of the kadrimo target read from VALUES, into
# OUTPUT, and checks the keys that name, version and localise the bundle
# against the project's APP_ID and VERSION.
# Usage: cmake -DAPP_ID=... -DVERSION=... -DTEMPLATE=... -DVALUES=... -DOUTPUT=...
#              -P check_info_plist.cmake
include(${VALUES})
configure_file(${TEMPLATE} ${OUTPUT})
file(READ ${OUTPUT} plist)

set(failures)
set(expected
  CFBundleDevelopmentRegion=zh_CN
  CFBundleExecutable=kadrimo
  CFBundleIconFile=kadrimo.icns
  CFBundleIdentifier=${APP_ID}
  CFBundleName=Kadrimo
  CFBundlePackageType=APPL
  CFBundleShortVersionString=${VERSION}
  CFBundleVersion=${VERSION})
foreach(pair IN LISTS expected)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  if(NOT plist MATCHES "<key>${key}</key>[ \t\r\n]*<string>([^<]*)</string>")
    list(APPEND failures "no string for ${key}")
  elseif(NOT CMAKE_MATCH_1 STREQUAL value)
    list(APPEND failures "${key} is '${CMAKE_MATCH_1}', expected '${value}'")
  endif()
endforeach()
if(plist MATCHES "<string></string>")
  list(APPEND failures "a key has an empty string (a variable the target does not set)")
endif()
if(plist MATCHES "[$@]")
  list(APPEND failures "placeholders left over")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${OUTPUT}:\n  ${text}")
endif()
message(STATUS "OK: ${OUTPUT} gives the bundle its name, id, icon, version ${VERSION} and region zh_CN")
