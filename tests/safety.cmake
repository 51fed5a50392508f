valvora_add_test(tst_supplyguard unit SOURCES unit/tst_supplyguard.cpp LIBS valvora_programming)
valvora_add_test(tst_timeleft unit SOURCES unit/tst_timeleft.cpp LIBS valvora_programming)
valvora_add_test(tst_supportlog unit SOURCES unit/tst_supportlog.cpp LIBS valvora_supportlog)

# The port diagnosis on real device files; the probe runs it as another user.
add_executable(portdiagprobe support/portdiagprobe.cpp)
target_link_libraries(portdiagprobe PRIVATE valvora_link)
set_target_properties(portdiagprobe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
valvora_add_test(tst_portdiagnosis unit SOURCES unit/tst_portdiagnosis.cpp LIBS valvora_link)
add_dependencies(tst_portdiagnosis portdiagprobe)

if(TARGET valvora_windowtestsupport)
  valvora_add_test(tst_safety_e2e e2e SOURCES e2e/tst_safety_e2e.cpp LIBS valvora_windowtestsupport)
  add_dependencies(tst_safety_e2e valvora-cable valvora)
endif()
