# Run at build time, after a test program links: writes its --gtest_list_tests output to OUT,
# which the program's ctest include file (suite_tests in Project.cmake) reads when ctest
# starts. A program that cannot list its tests fails the build.
#   cmake -D EXE=<program> -D OUT=<file> -P ListTests.cmake
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_FILE "${OUT}.new" RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}.new")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed: ${status}")
endif()
file(RENAME "${OUT}.new" "${OUT}")
