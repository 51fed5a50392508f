# The virtual cable's own tests, and the harness that tests of the program use
# to run it (VirtualCable) and to add ports that never answer (SilentPort).
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Network)

# Pseudo-terminals, and so the harness and the end-to-end tests, need POSIX.
if(TARGET valvora_pty)
  add_library(valvora_testsupport STATIC
    support/virtualcable.h support/virtualcable.cpp
    support/silentport.h support/silentport.cpp
  )
  target_include_directories(valvora_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
  target_link_libraries(valvora_testsupport PUBLIC valvora_pty Qt5::Core Qt5::Network)

  # The real window connected to the virtual cable, for the end-to-end tests
  # of the program; apart, so that the cable's own tests need no window.
  add_library(valvora_windowtestsupport STATIC
    support/windowbench.h support/windowbench.cpp
  )
  target_link_libraries(valvora_windowtestsupport PUBLIC valvora_testsupport valvora_app)

  valvora_add_test(tst_sim_cable e2e SOURCES e2e/tst_sim_cable.cpp
    LIBS valvora_testsupport valvora_simcore valvora_link Qt5::SerialPort)
  add_dependencies(tst_sim_cable valvora-cable)

  valvora_add_test(tst_sim_options unit SOURCES unit/tst_sim_options.cpp
    LIBS valvora_cableoptions)
endif()

valvora_add_test(tst_sim_protocol unit SOURCES unit/tst_sim_protocol.cpp LIBS valvora_simcore)
valvora_add_test(tst_sim_model unit SOURCES unit/tst_sim_model.cpp LIBS valvora_simcore)
valvora_add_test(tst_sim_update unit SOURCES unit/tst_sim_update.cpp LIBS valvora_simcore)
valvora_add_test(tst_sim_control unit SOURCES unit/tst_sim_control.cpp LIBS valvora_simcore)
