# Every language complete, current and fitting its widgets; the files that
# programs read stay English. Fails while a language still has untranslated
# entries.
valvora_add_test(tst_translations widget SOURCES widget/tst_translations.cpp support/headlessprogram.h
  LIBS valvora_app valvora_commandline valvora_language valvora_capture valvora_supportlog)
string(REPLACE ";" "|" lupdate_inputs "${VALVORA_LUPDATE_INPUTS}")
target_compile_definitions(tst_translations PRIVATE
  VALVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VALVORA_LUPDATE="${VALVORA_LUPDATE}"
  VALVORA_LUPDATE_INPUTS="${lupdate_inputs}")
add_dependencies(tst_translations valvora)
