# The throttle bench test: procedure, checks and limits, driven sample by
# sample; the checks also against the virtual module's plate and its faults.
valvora_add_test(tst_throttle_procedure unit SOURCES unit/tst_throttle_procedure.cpp
  LIBS valvora_throttletest)
valvora_add_test(tst_throttle_checks unit SOURCES unit/tst_throttle_checks.cpp
  LIBS valvora_throttletest valvora_simcore)
valvora_add_test(tst_throttle_limits unit SOURCES unit/tst_throttle_limits.cpp
  LIBS valvora_throttletest)
