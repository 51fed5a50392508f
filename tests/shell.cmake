valvora_add_test(tst_forms widget SOURCES widget/tst_forms.cpp LIBS valvora_about valvora_forms Qt5::Widgets)
