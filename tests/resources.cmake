# The resource set: pictures, icon file, display font.
valvora_add_test(tst_resources widget SOURCES widget/tst_resources.cpp
  LIBS valvora_forms Qt5::Widgets)
# It checks the resource paths written in the sources against the set.
target_compile_definitions(tst_resources PRIVATE VALVORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
