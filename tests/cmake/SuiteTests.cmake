# Read by ctest before it runs: lists the test suites of one test program
# and declares one test per suite. The program runs every test of the
# suite, each in its own forked process (see support/TestMain.cpp).
#
# Set by the including file: exe (the program), listing_file (its test
# list, written when it was linked), prefix (its folder), workdir,
# instance_suites (suites that start instances of the program, besides
# the whole-program ones, named without the instance prefix of a
# parameterised suite) and costs_file
# (seconds each test took in an earlier run).
if(NOT EXISTS "${exe}")
  add_test("${prefix}/NOT_BUILT" "${exe}")
  return()
endif()
# The list written when the program was linked, unless the program is newer.
if(EXISTS "${listing_file}" AND NOT "${exe}" IS_NEWER_THAN "${listing_file}")
  file(READ "${listing_file}" listing)
  set(rc 0)
else()
  set(saved_asan "$ENV{ASAN_OPTIONS}")
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
  execute_process(COMMAND "${exe}" --gtest_list_tests
    WORKING_DIRECTORY "${workdir}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE rc
    TIMEOUT 120)
  set(ENV{ASAN_OPTIONS} "${saved_asan}")
endif()
if(NOT rc EQUAL 0)
  message(WARNING "${exe} --gtest_list_tests failed (${rc}): ${listing_errors}")
  add_test("${prefix}/LISTING_FAILED" "${exe}" --gtest_list_tests)
  return()
endif()
# Parameter comments ("  # GetParam() = ...") may hold any character.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX MATCHALL "(^|\n)[^ \n][^\n]*" suites "${listing}")
# A command the ctest run may start every suite under, given the test's
# name and then the test's own command (one that measures each suite's CPU
# time, say): BREVANO_TEST_LAUNCHER in ctest's environment.
set(launcher "")
if(DEFINED ENV{BREVANO_TEST_LAUNCHER} AND NOT "$ENV{BREVANO_TEST_LAUNCHER}" STREQUAL "")
  set(launcher "$ENV{BREVANO_TEST_LAUNCHER}")
endif()
# This folder's earlier timings, as "<seconds> <test name>" lines.
file(STRINGS "${costs_file}" costs REGEX "^[0-9.]+ ${prefix}/")
foreach(line IN LISTS suites)
  string(STRIP "${line}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  set(name "${prefix}/${suite}")
  if(launcher)
    add_test("${name}" ${launcher} "${name}" "${exe}" "--gtest_filter=${suite}.*")
  else()
    add_test("${name}" "${exe}" "--gtest_filter=${suite}.*")
  endif()
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${workdir}"
    SKIP_REGULAR_EXPRESSION "\\[ SUMMARY  \\] 0 passed, 0 failed, [1-9]")
  string(REGEX REPLACE "^.*/" "" base "${suite}")
  # A suite with no timing yet is guessed at a common length for its kind,
  # so that a new suite that starts the program is not left to the end.
  list(FIND instance_suites "${base}" at)
  if(at GREATER -1 OR prefix STREQUAL "brevano")
    set_tests_properties("${name}" PROPERTIES RESOURCE_GROUPS "instance_queues:1")
    set(guess 60)
  else()
    set(guess 10)
  endif()
  set(cost "${costs}")
  list(FILTER cost INCLUDE REGEX "^[0-9.]+ ${name}$")
  if(cost)
    string(REGEX REPLACE " .*" "" cost "${cost}")
  else()
    set(cost ${guess})
  endif()
  set_tests_properties("${name}" PROPERTIES COST "${cost}")
endforeach()
