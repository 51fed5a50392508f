valvora_add_test(tst_commandline unit SOURCES unit/tst_commandline.cpp LIBS valvora_commandline)
# The man page made from --help: both forms in its synopsis, every exit
# status, no sentence twice. Only where help2man made it (dist/).
find_program(GROFF groff)
if(TARGET valvora_man AND GROFF)
  add_test(NAME man_valvora
    COMMAND sh ${CMAKE_SOURCE_DIR}/dist/check-manpage.sh ${GROFF} ${CMAKE_BINARY_DIR}/dist/valvora.1)
  set_tests_properties(man_valvora PROPERTIES LABELS unit)
endif()
valvora_add_test(tst_program_e2e e2e SOURCES e2e/tst_program_e2e.cpp LIBS valvora_testsupport)
add_dependencies(tst_program_e2e valvora valvora-cable)
valvora_add_test(tst_appsettings unit SOURCES unit/tst_appsettings.cpp LIBS valvora_settings)
