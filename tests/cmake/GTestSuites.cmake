# Run by the build after a test program is linked: lists its tests and
# writes the CTest file that runs them. Each test suite runs in a process of
# its own (each test, for a suite named in PER_TEST), so a suite's state
# never reaches another. A program start costs more than most suites, so
# one CTest test runs a run of suites of about SHARD tests together: the
# program starts once and forks a process per suite (--qb_each, see
# support/main.cpp).
#
#   cmake -DEXE=<program> -DOUT=<ctest file> -DWORKDIR=<folder>
#         -DTIMEOUT=<seconds> [-DPER_TEST=<suite;suite>] [-DCOST=<n>]
#         [-DSHARD=<tests>] [-DFOLDER_SUITES=<suite;suite>] -P GTestSuites.cmake
# FOLDER_SUITES are the suites that put files into the test programs'
# shared folder (the program folder of every test program) for a moment:
# the CTest tests holding them never run side by side.
# COST puts the tests of a slow program ahead of the others; SHARD 0 runs
# every suite as a CTest test of its own.
cmake_policy(VERSION 3.25)
if(NOT COST)
  set(COST 0)
endif()
if(NOT DEFINED SHARD)
  set(SHARD 30)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${rc}):\n${listing}\n${errors}")
endif()

get_filename_component(exe_name ${EXE} NAME)
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(body "")
set(suite_tests "")

# Bracket arguments keep names with any character intact.
macro(emit_test name args)
  string(APPEND body
    "set(qb_name [==[${name}]==])\n"
    "list(FIND QB_TEST_NAMES \"\${qb_name}\" qb_at)\n"
    "if(NOT qb_at EQUAL -1)\n"
    "  set(qb_name \"${exe_name}:\${qb_name}\")\n"
    "endif()\n"
    "list(APPEND QB_TEST_NAMES \"\${qb_name}\")\n"
    "add_test(\"\${qb_name}\" [==[${EXE}]==] [==[${args}]==])\n"
    "set_tests_properties(\"\${qb_name}\" PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${TIMEOUT} COST ${COST} RESOURCE_GROUPS cpus:1)\n")
  string(REPLACE "+" ";" qb_suites_of_test "${name}")
  foreach(qb_s IN LISTS qb_suites_of_test)
    string(REGEX REPLACE "\\..*$" "" qb_s "${qb_s}")
    if(qb_s IN_LIST FOLDER_SUITES)
      string(APPEND body "set_tests_properties(\"\${qb_name}\" PROPERTIES RESOURCE_LOCK qb_program_folder)\n")
      break()
    endif()
  endforeach()
endmacro()

# What runs apart: a name, a gtest filter and its number of tests each.
set(entry_names "")
set(entry_filters "")
set(entry_sizes "")
macro(add_entry name filter size)
  list(APPEND entry_names "${name}")
  list(APPEND entry_filters "${filter}")
  list(APPEND entry_sizes ${size})
endmacro()

macro(flush_suite)
  if(suite AND suite_tests)
    if(suite IN_LIST PER_TEST)
      foreach(t ${suite_tests})
        add_entry("${suite}.${t}" "${suite}.${t}" 1)
      endforeach()
    else()
      list(LENGTH suite_tests n)
      add_entry("${suite}" "${suite}.*" ${n})
    endif()
  endif()
  set(suite_tests "")
endmacro()

foreach(line IN LISTS lines)
  # Comments of typed and value-parameterised tests.
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^  +(.+)$")
    set(test "${CMAKE_MATCH_1}")
    # Disabled tests are run only by tests that ask for them explicitly.
    if(NOT test MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
      list(APPEND suite_tests "${test}")
    endif()
  elseif(line MATCHES "^([^ ]+)\\.$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()
flush_suite()

# Runs of entries in listing order, each of about SHARD tests.
set(shard_names "")
set(shard_filters "")
set(shard_size 0)
macro(flush_shard)
  if(shard_names)
    list(LENGTH shard_names count)
    if(count EQUAL 1)
      emit_test("${shard_names}" "--gtest_filter=${shard_filters}")
    else()
      string(JOIN "+" name ${shard_names})
      string(JOIN "," filters ${shard_filters})
      emit_test("${name}" "--qb_each=${filters}")
    endif()
  endif()
  set(shard_names "")
  set(shard_filters "")
  set(shard_size 0)
endmacro()
list(LENGTH entry_names entries)
if(entries GREATER 0)
  math(EXPR last "${entries} - 1")
  foreach(i RANGE ${last})
    list(GET entry_names ${i} name)
    list(GET entry_filters ${i} filter)
    list(GET entry_sizes ${i} size)
    list(APPEND shard_names "${name}")
    list(APPEND shard_filters "${filter}")
    math(EXPR shard_size "${shard_size} + ${size}")
    if(shard_size GREATER_EQUAL SHARD)
      flush_shard()
    endif()
  endforeach()
  flush_shard()
endif()

file(WRITE ${OUT}.new "${body}")
file(RENAME ${OUT}.new ${OUT})
