# Run after a test program is linked: writes its test list to ${out}, or
# removes a stale list when the program cannot list its tests (ctest then
# runs the program itself and reports why).
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${exe}" --gtest_list_tests
  OUTPUT_FILE "${out}.new" RESULT_VARIABLE rc TIMEOUT 120)
if(rc EQUAL 0)
  file(RENAME "${out}.new" "${out}")
else()
  file(REMOVE "${out}.new" "${out}")
endif()
