valvora_add_test(tst_replies unit SOURCES unit/tst_replies.cpp LIBS valvora_diagnostics)
valvora_add_test(tst_statusbyte unit SOURCES unit/tst_statusbyte.cpp LIBS valvora_diagnostics)
valvora_add_test(tst_liveview unit SOURCES unit/tst_liveview.cpp LIBS valvora_diagnostics)
valvora_add_test(tst_cycle unit SOURCES unit/tst_cycle.cpp LIBS valvora_diagnostics)
