valvora_add_test(tst_fileinfo unit SOURCES unit/tst_fileinfo.cpp LIBS valvora_programming)
valvora_add_test(tst_flash unit SOURCES unit/tst_flash.cpp LIBS valvora_programming)
valvora_add_test(tst_programming widget SOURCES widget/tst_programming.cpp LIBS valvora_app)
