valvora_add_test(tst_commandline unit SOURCES unit/tst_commandline.cpp LIBS valvora_commandline)
target_compile_definitions(tst_commandline PRIVATE VALVORA_VERSION="${PROJECT_VERSION}")
valvora_add_test(tst_program_e2e e2e SOURCES e2e/tst_program_e2e.cpp LIBS valvora_testsupport)
add_dependencies(tst_program_e2e valvora valvora-cable)
