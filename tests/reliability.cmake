# The program under faults: a bad line, the cable and the ETM pulled and
# plugged, hang-ups mid-frame and mid-update, a modal dialog open during an
# unplug, an update file changed after its check. Needs the virtual cable,
# and so POSIX pseudo-terminals.
if(TARGET valvora_windowtestsupport)
  valvora_add_test(tst_reliability e2e
    SOURCES e2e/tst_reliability.cpp e2e/tst_reliability_scenarios.h
    LIBS valvora_windowtestsupport)
  add_dependencies(tst_reliability valvora-cable)
  # The second longest: started right after the throttle test.
  set_tests_properties(tst_reliability PROPERTIES COST 500)

  # The long soak run (bench/soak.sh): built with the tests, not run by CTest.
  add_executable(tst_soak e2e/tst_soak.cpp e2e/tst_reliability_scenarios.h)
  target_link_libraries(tst_soak PRIVATE Qt5::Test valvora_windowtestsupport)
  add_dependencies(tst_soak valvora-cable)
endif()
