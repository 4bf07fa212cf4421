# Read by ctest before it runs: lists the test suites of one test program
# and declares one test per suite, or per group of small suites. The
# program runs every test of them, each in its own forked process (see
# support/TestMain.cpp).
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
# Seconds in tenths (CMake counts in integers): "12.3" gives 123.
macro(brevano_tenths text out)
  string(REGEX MATCH "^([0-9]*)(\\.([0-9]))?" _ "${text}")
  set(_whole "${CMAKE_MATCH_1}")
  set(_tenth "${CMAKE_MATCH_3}")
  if(_whole STREQUAL "")
    set(_whole 0)
  endif()
  if(_tenth STREQUAL "")
    set(_tenth 0)
  endif()
  math(EXPR ${out} "${_whole} * 10 + ${_tenth}")
endmacro()
# This folder's earlier timings, as "<seconds> <test name>" lines. A line
# for a group of suites ("<prefix>/A+B+C", as ctest names the groups below)
# gives each of them an even share.
file(STRINGS "${costs_file}" cost_lines REGEX "^[0-9.]+ ${prefix}/")
foreach(line IN LISTS cost_lines)
  string(REGEX REPLACE " .*" "" seconds "${line}")
  string(REGEX REPLACE "^[^ ]+ ${prefix}/" "" members "${line}")
  string(REPLACE "+" ";" members "${members}")
  list(LENGTH members count)
  brevano_tenths("${seconds}" tenths)
  math(EXPR tenths "${tenths} / ${count}")
  foreach(member IN LISTS members)
    set("cost_${prefix}/${member}" ${tenths})
  endforeach()
endforeach()

# Declares one ctest entry that runs the suites `members` (their cost in
# tenths of a second: `tenths`).
function(brevano_suite_entry members tenths)
  string(REPLACE ";" "+" name "${members}")
  set(name "${prefix}/${name}")
  list(TRANSFORM members APPEND ".*")
  string(REPLACE ";" ":" filter "${members}")
  if(launcher)
    add_test("${name}" ${launcher} "${name}" "${exe}" "--gtest_filter=${filter}")
  else()
    add_test("${name}" "${exe}" "--gtest_filter=${filter}")
  endif()
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${workdir}"
    SKIP_REGULAR_EXPRESSION "\\[ SUMMARY  \\] 0 passed, 0 failed, [1-9]")
  math(EXPR whole "${tenths} / 10")
  math(EXPR tenth "${tenths} % 10")
  set_tests_properties("${name}" PROPERTIES COST "${whole}.${tenth}")
  if(ARGN)
    set_tests_properties("${name}" PROPERTIES RESOURCE_GROUPS "instance_queues:1")
  endif()
endfunction()

# Small suites run together: starting the program, listing its tests and
# ending it again cost more than most small suites' tests, once for every
# ctest entry. A suite whose earlier timing is under `small_tenths` joins
# the program's next group, in the order the program lists its suites, and
# a group closes once its suites' timings reach `group_tenths` or it holds
# `group_size` suites (its name lists them all). A suite
# with no timing yet, and one that starts the program, has an entry of its
# own; its share of a refreshed timing line groups it the next time.
# BREVANO_TEST_GROUPS=0 in ctest's environment gives every suite its own.
set(small_tenths 20)
if("$ENV{BREVANO_TEST_GROUPS}" STREQUAL "0")
  set(small_tenths 0)
endif()
set(group_tenths 100)
set(group_size 12)
set(group "")
set(group_cost 0)
foreach(line IN LISTS suites)
  string(STRIP "${line}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  string(REGEX REPLACE "^.*/" "" base "${suite}")
  list(FIND instance_suites "${base}" at)
  set(instance OFF)
  if(at GREATER -1 OR prefix STREQUAL "brevano")
    set(instance ON)
  endif()
  # A suite with no timing yet is guessed at a common length for its kind,
  # so that a new suite that starts the program is not left to the end.
  if(DEFINED "cost_${prefix}/${suite}")
    set(cost "${cost_${prefix}/${suite}}")
  elseif(instance)
    set(cost 600)
  else()
    set(cost 100)
  endif()
  if(instance)
    brevano_suite_entry("${suite}" ${cost} instance)
  elseif(NOT DEFINED "cost_${prefix}/${suite}" OR cost GREATER_EQUAL small_tenths)
    brevano_suite_entry("${suite}" ${cost})
  else()
    list(APPEND group "${suite}")
    math(EXPR group_cost "${group_cost} + ${cost}")
    list(LENGTH group count)
    if(group_cost GREATER_EQUAL group_tenths OR count GREATER_EQUAL group_size)
      brevano_suite_entry("${group}" ${group_cost})
      set(group "")
      set(group_cost 0)
    endif()
  endif()
endforeach()
if(group)
  brevano_suite_entry("${group}" ${group_cost})
endif()
