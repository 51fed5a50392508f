valvora_add_test(tst_frame unit SOURCES unit/tst_frame.cpp LIBS valvora_link)
