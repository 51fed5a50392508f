# The module history on SQLite files and on a PostgreSQL server the test starts.
add_executable(historywriter support/historywriter.cpp)
target_link_libraries(historywriter PRIVATE valvora_history)
set_target_properties(historywriter PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
valvora_add_test(tst_history unit SOURCES unit/tst_history.cpp LIBS valvora_history)
add_dependencies(tst_history historywriter)
valvora_add_test(tst_history_server e2e SOURCES e2e/tst_history_server.cpp LIBS valvora_history)
if(TARGET valvora_windowtestsupport)
  valvora_add_test(tst_history_e2e e2e SOURCES e2e/tst_history_e2e.cpp
    LIBS valvora_windowtestsupport valvora_history)
  add_dependencies(tst_history_e2e valvora-cable)
endif()
valvora_add_test(tst_history_window widget SOURCES widget/tst_history_window.cpp LIBS valvora_app)
