# Run by the build after a test program is linked: lists its tests and
# writes the CTest file that runs them, one process per test suite (a suite
# whose tests need a process each is named in PER_TEST). A program start
# costs more than most tests, so one start serves a whole suite; suites are
# still run apart, so a suite's state never reaches another.
#
#   cmake -DEXE=<program> -DOUT=<ctest file> -DWORKDIR=<folder>
#         -DTIMEOUT=<seconds> [-DPER_TEST=<suite;suite>] -P GTestSuites.cmake
cmake_policy(VERSION 3.25)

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
macro(emit_test name filter)
  string(APPEND body
    "set(qb_name [==[${name}]==])\n"
    "list(FIND QB_TEST_NAMES \"\${qb_name}\" qb_at)\n"
    "if(NOT qb_at EQUAL -1)\n"
    "  set(qb_name \"${exe_name}:\${qb_name}\")\n"
    "endif()\n"
    "list(APPEND QB_TEST_NAMES \"\${qb_name}\")\n"
    "add_test(\"\${qb_name}\" [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties(\"\${qb_name}\" PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${TIMEOUT})\n")
endmacro()

macro(flush_suite)
  if(suite AND suite_tests)
    if(suite IN_LIST PER_TEST)
      foreach(t ${suite_tests})
        emit_test("${suite}.${t}" "${suite}.${t}")
      endforeach()
    else()
      emit_test("${suite}" "${suite}.*")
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

file(WRITE ${OUT}.new "${body}")
file(RENAME ${OUT}.new ${OUT})
