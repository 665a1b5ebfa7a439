# The build's own tools run in a UTF-8 locale, whatever the caller's: every
# custom command and custom target (Qt's rcc and moc, the icon tool, the
# font subsetter) is started through `cmake -E env LC_ALL=C.UTF-8`. In the
# C locale of a bare container Qt 6.8's tools say on every run that they
# switch to C.UTF-8 themselves; and a tool's output cannot hang on the
# builder's language. Makefile and Ninja generators honour the launcher;
# others ignore it.
function(kadrimo_build_tools_in_utf8)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8")
endfunction()
