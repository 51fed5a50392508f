# The throttle bench test: procedure, checks and limits, driven sample by
# sample; the checks also against the virtual module's plate and its faults.
add_library(valvora_throttletestsupport STATIC support/throttlebench.h support/throttlebench.cpp)
target_include_directories(valvora_throttletestsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(valvora_throttletestsupport PUBLIC valvora_throttletest valvora_simcore)

valvora_add_test(tst_throttle_procedure unit SOURCES unit/tst_throttle_procedure.cpp
  LIBS valvora_throttletest)
valvora_add_test(tst_throttle_checks unit SOURCES unit/tst_throttle_checks.cpp
  LIBS valvora_throttletestsupport)
valvora_add_test(tst_throttle_limits unit SOURCES unit/tst_throttle_limits.cpp
  LIBS valvora_throttletest)
valvora_add_test(tst_throttle_view widget SOURCES widget/tst_throttle_view.cpp
  LIBS valvora_throttleview valvora_throttletestsupport)
valvora_add_test(tst_throttle_session unit SOURCES unit/tst_throttle_session.cpp
  LIBS valvora_throttletest)
# One executable, not parts side by side: its window and headless runs time
# the plate by its samples, and beside each other under the sanitizers on a
# busy machine they starved one another into gaps (NOT TESTED).
valvora_add_test(tst_throttle_e2e e2e SOURCES e2e/tst_throttle_e2e.cpp
  LIBS valvora_windowtestsupport valvora_settings)
add_dependencies(tst_throttle_e2e valvora valvora-cable)
# The longest test of all: started first, it is not the one left running
# alone at the end.
set_tests_properties(tst_throttle_e2e PROPERTIES COST 1000)
valvora_add_test(tst_throttle_run widget SOURCES unit/tst_throttle_run.cpp
  LIBS valvora_throttleview valvora_throttletestsupport)
valvora_add_test(tst_throttle_line_e2e e2e SOURCES e2e/tst_throttle_line_e2e.cpp
  LIBS valvora_testsupport valvora_capture)
target_compile_definitions(tst_throttle_line_e2e PRIVATE VALVORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(tst_throttle_line_e2e valvora valvora-cable)
# Under the sanitizers every run costs several times the CPU: the two tests
# that time the plate by its samples take turns there, rather than starve
# each other's sampling into gaps.
if(VALVORA_SANITIZE)
  set_tests_properties(tst_throttle_e2e tst_throttle_line_e2e PROPERTIES RESOURCE_LOCK plate_timing)
endif()
