# Fails when the game program at BINARY holds any developer tool. Their class names are in the
# program's type information whenever their code is linked in; a name that every build has
# shows the scan reads that information at all.
if(NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "no program at ${BINARY}")
endif()
set(tools "TestButtonPanelScript|TestButtonPanelOpener|ParamInputPanel|TestRaidPanel|TestRaidAutoAttack|HUDFPS|HUDServer|AverageFPSCounter|MeasuringTape|Prefabs/TestButtonPanel")
file(STRINGS "${BINARY}" found REGEX "(${tools})")
file(STRINGS "${BINARY}" control REGEX "DeepLinkController" LIMIT_COUNT 1)
if(NOT control)
  message(FATAL_ERROR "the scan found no class names in ${BINARY}; it cannot tell")
endif()
if(found)
  list(SUBLIST found 0 5 first)
  message(FATAL_ERROR "the program has developer tools in it: ${first}")
endif()
message(STATUS "no developer tools in ${BINARY}")
