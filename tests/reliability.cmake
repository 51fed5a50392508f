# The program under faults: a bad line, the cable and the ETM pulled and
# plugged, a line hung up mid-frame, a modal dialog open during an unplug.
valvora_add_test(tst_reliability e2e SOURCES e2e/tst_reliability.cpp
  LIBS valvora_app valvora_testsupport)
add_dependencies(tst_reliability valvora-cable)
