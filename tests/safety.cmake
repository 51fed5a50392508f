valvora_add_test(tst_supplyguard unit SOURCES unit/tst_supplyguard.cpp LIBS valvora_programming)
valvora_add_test(tst_timeleft unit SOURCES unit/tst_timeleft.cpp LIBS valvora_programming)
