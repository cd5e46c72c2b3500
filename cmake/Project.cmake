# Shared build settings and the helpers every module's CMakeLists.txt uses.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need these sloppiness flags to be cacheable.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# Test programs link every room whole (the registries fill from static initialisers), so a
# sanitizer build's program holds the checks' data of the whole game: ld takes 4-5 GB and half a
# minute for one. lld links the same in a few seconds; a fixed-address program carries none of the
# run-time relocations of that data (a third smaller, less to write). Concurrent links are bounded
# by the memory there is (one per 8 GB, beside the compiles still running), whatever -j the build
# gets.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()
cmake_host_system_information(RESULT _totalMemoryMb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _linkJobs "${_totalMemoryMb} / 8192")
if(_linkJobs LESS 1)
  set(_linkJobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS link_pool=${_linkJobs})
set(CMAKE_JOB_POOL_LINK link_pool)

# The sanitizer test build links the game's libraries once, into one shared library that
# every program of the build loads, instead of whole into each program (see
# finalize_whole_archives): a program is then its own objects only, which keeps the build
# folder and the links small. The libraries are compiled position-independent for it.
if(SANITIZE AND BUILD_TESTS AND NOT FUZZ)
  set(SHARED_GAME ON)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# Static libraries are thin archives (an index of the objects, not a second copy of them): the
# build folder holds each object once.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# Fused multiply-add would change float results between builds and devices.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wno-unused-parameter)
# Every build is warning-free, and stays so.
option(WARNINGS_AS_ERRORS "Fail the build on any compiler warning" ON)
if(WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
if(BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  enable_testing()
endif()

set(SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
# The room and acceptance tests also get the bundled content packed once by the build
# (apps/packer's test-package step; game/combat/testing/SharedPackage.h).
set(TEST_PACKAGE_DIR ${CMAKE_BINARY_DIR}/test-package)
set(TEST_ENV ${SANITIZER_ENV} "TEST_PACKAGE_DIR=${TEST_PACKAGE_DIR}")

# Our static libraries hold classes that register themselves from static
# initialisers (created by name from tables) that nothing else refers to, so
# every executable takes our libraries whole. Executables are recorded here and
# given the archives once every target exists (finalize_whole_archives).
function(link_whole_archives target)
  set_property(GLOBAL APPEND PROPERTY WHOLE_ARCHIVE_EXECUTABLES ${target})
endfunction()

function(_collect_our_libs target out)
  set(seen ${${out}})
  get_target_property(kind ${target} TYPE)
  set(links)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND links ${iface})
  endif()
  foreach(lib IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(TARGET ${lib} AND lib MATCHES "^(engine|game)_" AND NOT lib IN_LIST seen)
      list(APPEND seen ${lib})
      _collect_our_libs(${lib} seen)
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Libraries that carry the test framework stay in the programs that use them: the shared game
# library must not hold a second copy of it.
function(_links_test_framework lib out)
  get_target_property(direct ${lib} LINK_LIBRARIES)
  set(result FALSE)
  if(lib MATCHES "_testing$" OR (direct AND direct MATCHES "GTest::"))
    set(result TRUE)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(finalize_whole_archives)
  get_property(executables GLOBAL PROPERTY WHOLE_ARCHIVE_EXECUTABLES)
  if(SHARED_GAME)
    # One shared library of every library the game's programs take whole.
    set(shared)
    foreach(exe IN LISTS executables)
      set(libs)
      _collect_our_libs(${exe} libs)
      if(NOT libs MATCHES "(^|;)game_")
        continue()
      endif()
      foreach(lib IN LISTS libs)
        get_target_property(kind ${lib} TYPE)
        _links_test_framework(${lib} framework)
        if(kind STREQUAL "STATIC_LIBRARY" AND NOT framework)
          list(APPEND shared ${lib})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES shared)
    add_library(game_shared SHARED ${CMAKE_SOURCE_DIR}/cmake/SharedGame.cpp)
    target_link_libraries(game_shared PRIVATE ${shared})
    # Calls inside the library bind at link time, so a program's start resolves far fewer
    # symbols (every test is a process of its own). Data still binds to the program's copy.
    target_link_options(game_shared PRIVATE -Wl,-Bsymbolic-functions)
    foreach(lib IN LISTS shared)
      target_link_options(game_shared PRIVATE
        "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
    endforeach()
  endif()
  foreach(exe IN LISTS executables)
    set(libs)
    _collect_our_libs(${exe} libs)
    # Programs of the engine alone (its own tests and tools) keep it linked in whole: their
    # fixtures may name classes as the game does.
    set(shared_here FALSE)
    if(SHARED_GAME AND libs MATCHES "(^|;)game_")
      set(shared_here TRUE)
    endif()
    if(shared_here)
      # Named before the program's objects, so every symbol it defines is taken from it and
      # no member of the static libraries on the command line is linked a second time. The
      # program exports all its symbols: the inline functions and variables that both hold
      # then resolve to one copy, the program's (a function exported alone would read a
      # variable the library never sees).
      add_dependencies(${exe} game_shared)
      target_link_options(${exe} PRIVATE "SHELL:-Wl,--no-as-needed $<TARGET_FILE:game_shared>"
                          -Wl,--export-dynamic)
      set_property(TARGET ${exe} APPEND PROPERTY BUILD_RPATH $<TARGET_FILE_DIR:game_shared>)
    endif()
    foreach(lib IN LISTS libs)
      get_target_property(kind ${lib} TYPE)
      set(whole FALSE)
      if(kind STREQUAL "STATIC_LIBRARY" AND NOT lib STREQUAL "engine_testing")
        set(whole TRUE)
        if(shared_here)
          # In the shared library already, unless it carries the test framework.
          _links_test_framework(${lib} whole)
        endif()
      endif()
      if(whole)
        target_link_options(${exe} PRIVATE
          "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
      endif()
    endforeach()
  endforeach()
endfunction()

# engine_module(<name> [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# A static library engine_<name> of the folder's .cpp files (or the SOURCES given);
# DEPS are the targets it may use.
function(engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    # Headers only (so far): an interface library with the same name and links.
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(engine_${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(engine_${name} STATIC ${ARG_SOURCES})
  target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# game_room(<room> [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# The static library game_<room> (slashes become underscores) of the .cpp files
# of the folder and its subfolders, except tests/ and testing/ (and the folders of
# nested rooms with their own CMakeLists.txt); every game room carries the patch hooks.
function(game_room room)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  string(REPLACE "/" "_" target "game_${room}")
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(kept)
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(dir "${source}" DIRECTORY)
      set(inside_nested_room FALSE)
      while(dir)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
          set(inside_nested_room TRUE)
        endif()
        get_filename_component(dir "${dir}" DIRECTORY)
      endwhile()
      if(NOT source MATCHES "(^|/)(tests|testing)/" AND NOT inside_nested_room)
        list(APPEND kept ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      endif()
    endforeach()
    set(ARG_SOURCES ${kept})
  endif()
  if(NOT ARG_SOURCES)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE engine_hotfix ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC engine_hotfix ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# room_tests(<room path> [SOURCES ...] LIBS ... [ISOLATED_SUITES <suite>...])
# One test executable per room, of the folder's tests/*.cpp (or the SOURCES given), with
# the room's path as the ctest label of its tests. Each test suite is one ctest,
# `<room>/<Suite>`, its cases run in one process: starting a program costs more than most
# cases (the shared game library's relocations, the sanitizers' set-up), several times over
# when many start at once. The suites named in ISOLATED_SUITES rely on a fresh process per
# case (process-wide tables, counters or folders they do not reset); their cases stay one
# ctest each, `<Suite>.<Case>`. TEST_SOURCE_FILTER (a regex) narrows the files while
# developing.
set(TEST_SOURCE_FILTER "" CACHE STRING "Regex: build only the test files whose names match")
function(room_tests room)
  if(NOT BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ISOLATED_SUITES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(TEST_SOURCE_FILTER)
    list(FILTER ARG_SOURCES INCLUDE REGEX "${TEST_SOURCE_FILTER}")
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  string(REPLACE "/" "_" target "${room}_tests")
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} engine_testing GTest::gtest GTest::gmock)
  link_whole_archives(${target})
  if(NOT room MATCHES "^engine/")
    add_dependencies(${target} test-package)
  endif()
  # One precompiled header of the test framework, shared by the test programs (built once, not
  # once per room): one for the engine's rooms, one for the game's, whose code is compiled with
  # the patch hooks on. Its hosts are programs too, so that it is compiled exactly as they are.
  if(NOT TARGET test_pch_host)
    file(WRITE ${CMAKE_BINARY_DIR}/test_pch_host.cpp "int main() { return 0; }\n")
    add_executable(test_pch_host_engine ${CMAKE_BINARY_DIR}/test_pch_host.cpp)
    target_link_libraries(test_pch_host_engine PRIVATE engine_testing GTest::gtest GTest::gmock)
    target_precompile_headers(test_pch_host_engine PRIVATE <gtest/gtest.h> <nlohmann/json.hpp>)
    add_executable(test_pch_host ${CMAKE_BINARY_DIR}/test_pch_host.cpp)
    target_link_libraries(test_pch_host PRIVATE engine_hotfix engine_testing GTest::gtest GTest::gmock)
    target_precompile_headers(test_pch_host PRIVATE <gtest/gtest.h> <nlohmann/json.hpp>)
  endif()
  if(room MATCHES "^engine/")
    target_precompile_headers(${target} REUSE_FROM test_pch_host_engine)
  else()
    target_precompile_headers(${target} REUSE_FROM test_pch_host)
  endif()
  suite_tests(${target} ${room} "${ARG_ISOLATED_SUITES}")
endfunction()

# suite_tests(<test program> <room> <isolated suites>): the ctests of a room's program (see
# room_tests). The program lists its tests when built (in parallel with the rest of the
# build, not serially as ctest starts); ctest reads the list through an include file.
function(suite_tests target room isolated)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.tests)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD BYPRODUCTS ${list_file}
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D OUT=${list_file}
            -P ${CMAKE_SOURCE_DIR}/cmake/ListTests.cmake
    VERBATIM)
  # @...@ now, the program's path when generating, ${...} when ctest reads it.
  string(CONFIGURE [=[
if(NOT EXISTS "@list_file@")
  add_test(@target@_NOT_BUILT @target@_NOT_BUILT)
  return()
endif()
set(isolated "@isolated@")
set(env "@TEST_ENV@")
file(STRINGS "@list_file@" lines)
function(room_test name filter timeout)
  add_test("${name}" "$<TARGET_FILE:@target@>" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "@CMAKE_SOURCE_DIR@" LABELS "@room@"
                       ENVIRONMENT "${env}" TIMEOUT ${timeout})
endfunction()
set(alone -1)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    list(FIND isolated "${suite}" alone)
    if(alone EQUAL -1)
      room_test("@room@/${suite}" "${suite}.*" 300)
    endif()
  elseif(NOT alone EQUAL -1 AND line MATCHES "^  ([^ ]+)")
    room_test("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 60)
  endif()
endforeach()
]=] content @ONLY)
  file(GENERATE OUTPUT ${include_file} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# acceptance_program(<target> SOURCES ... LIBS ...)
# A room's acceptance test program, linked whole like the room tests.
function(acceptance_program target)
  if(NOT BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} engine_testing GTest::gtest)
  link_whole_archives(${target})
  add_dependencies(${target} test-package)
endfunction()

# acceptance_test(<ctest name> PROGRAM <target> [FILTER <gtest filter>] LABEL <label>
#                 [TIMEOUT <seconds>, default 120] [COST <seconds>])
# One acceptance case registered under its own name, run from the source root. A long one
# gives its usual seconds as COST: ctest starts the costliest first when it has no timings
# of its own yet (a fresh clone), so the long ones do not start last and stretch the run.
function(acceptance_test name)
  if(NOT BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "PROGRAM;FILTER;LABEL;TIMEOUT;COST" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(filter)
  if(ARG_FILTER)
    set(filter --gtest_filter=${ARG_FILTER})
  endif()
  add_test(NAME ${name} COMMAND ${ARG_PROGRAM} ${filter} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${TEST_ENV}")
  if(ARG_COST)
    set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()

# bench_program(<name> SOURCES ... LIBS ...)
function(bench_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  link_whole_archives(bench_${name})
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
