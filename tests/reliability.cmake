# The program under faults: a bad line, the cable and the ETM pulled and
# plugged, a line hung up mid-frame, a modal dialog open during an unplug.
valvora_add_test(tst_reliability e2e SOURCES e2e/tst_reliability.cpp e2e/tst_reliability_scenarios.h
  LIBS valvora_app valvora_testsupport)
add_dependencies(tst_reliability valvora-cable)

# The long soak run (bench/soak.sh): built with the tests, not run by CTest.
add_executable(tst_soak e2e/tst_soak.cpp e2e/tst_reliability_scenarios.h)
target_link_libraries(tst_soak PRIVATE Qt5::Test valvora_app valvora_testsupport)
add_dependencies(tst_soak valvora-cable)
