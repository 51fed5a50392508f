valvora_add_test(tst_capture unit SOURCES unit/tst_capture.cpp LIBS valvora_capture)
valvora_add_test(tst_capture_e2e e2e SOURCES e2e/tst_capture_e2e.cpp LIBS valvora_windowtestsupport)
add_dependencies(tst_capture_e2e valvora-cable)
