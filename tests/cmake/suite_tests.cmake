# Run after a test binary is built: lists its GoogleTest suites and writes one ctest test per
# suite, each running that suite's tests in one process. A sanitized test process costs about a
# tenth of a second to start and end, more than most tests take, so a process per suite rather
# than per test keeps the suite fast; the failing test's name is in the output ctest shows.
#
#   cmake -D TEST_EXECUTABLE=... -D TEST_PREFIX=... -D CTEST_FILE=... -D WORKING_DIR=...
#         -P suite_tests.cmake
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed: ${status}")
endif()
# A suite's line starts at the margin and ends its name with a dot ("Suite." or
# "Prefix/Suite."); the tests below it are indented.
string(REGEX MATCHALL "(^|\n)[^ \n#]+\\." suite_lines "${listing}")
set(script "")
foreach(line IN LISTS suite_lines)
  string(STRIP "${line}" line)
  string(REGEX REPLACE "\\.$" "" suite "${line}")
  set(name "${TEST_PREFIX}.${suite}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==])\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
