valvora_add_test(tst_commandline unit SOURCES unit/tst_commandline.cpp LIBS valvora_commandline)
valvora_add_test(tst_program_e2e e2e SOURCES e2e/tst_program_e2e.cpp LIBS valvora_testsupport)
add_dependencies(tst_program_e2e valvora valvora-cable)
valvora_add_test(tst_appsettings unit SOURCES unit/tst_appsettings.cpp LIBS valvora_settings)
