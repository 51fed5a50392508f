valvora_add_test(tst_mainwindow widget SOURCES widget/tst_mainwindow.cpp LIBS valvora_app)
