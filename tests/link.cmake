valvora_add_test(tst_frame unit SOURCES unit/tst_frame.cpp LIBS valvora_link)
valvora_add_test(tst_discovery unit SOURCES unit/tst_discovery.cpp LIBS valvora_link)
valvora_add_test(tst_linkloss unit SOURCES unit/tst_linkloss.cpp LIBS valvora_link)
valvora_add_test(tst_portlist unit SOURCES unit/tst_portlist.cpp LIBS valvora_link)
valvora_add_test(tst_lowlatency unit SOURCES unit/tst_lowlatency.cpp LIBS valvora_link)
valvora_add_test(tst_link_serialport e2e SOURCES e2e/tst_link_serialport.cpp
  LIBS valvora_link valvora_testsupport)
add_dependencies(tst_link_serialport valvora-cable)
valvora_add_test(tst_discovery_e2e e2e SOURCES e2e/tst_discovery_e2e.cpp
  LIBS valvora_windowtestsupport)
add_dependencies(tst_discovery_e2e valvora-cable)
