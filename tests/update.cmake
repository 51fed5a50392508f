# Cable firmware update: the transfer step by step, the dialog, and the
# whole update against the virtual cable.
valvora_add_test(tst_updatetransfer unit SOURCES unit/tst_updatetransfer.cpp
  LIBS valvora_update_core)
valvora_add_test(tst_updatedialog widget SOURCES widget/tst_updatedialog.cpp
  LIBS valvora_update valvora_settings)
valvora_add_test(tst_updatewindow widget SOURCES widget/tst_updatewindow.cpp LIBS valvora_app)
valvora_add_test(tst_update_e2e e2e SOURCES e2e/tst_update_e2e.cpp
  LIBS valvora_windowtestsupport)
add_dependencies(tst_update_e2e valvora-cable)
