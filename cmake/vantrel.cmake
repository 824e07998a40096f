# Project conventions for libraries, tests and benchmarks.
#
#   vantrel_library(<name> [DIRS <dirs>...] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#     Builds libs/<name>/**/*.cpp (without *_test.cpp) into a static library. Headers are included
#     from the libs/ root: #include "<name>/<module>/<file>.h". With DIRS, only the sources below
#     those folders of the current directory count (several libraries of one application folder).
#   vantrel_tests(<name> [DIRS <dirs>...] [DEPS <targets>...])
#     Builds libs/<name>/**/*_test.cpp (or those below DIRS) into one test binary, <name>_tests,
#     run by ctest.

set(VANTREL_LIBS_ROOT ${CMAKE_SOURCE_DIR}/libs)
set(VANTREL_WARNINGS -Wall -Wextra -Werror)
# g++ 12's flow warnings misfire once the standard library is inlined at -O2 and above (members
# of std::variant, std::shared_ptr, tl::expected and std::vector "may be used uninitialized";
# std::string concatenation "overlapping"; bounds of inlined copies; a task's value moved out of a
# task on the stack "freed" as if it were the task). They are silenced in the
# optimised builds and stay errors in Debug, where they do not misfire.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  foreach(warning maybe-uninitialized restrict stringop-overflow array-bounds free-nonheap-object)
    list(APPEND VANTREL_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-${warning}>)
  endforeach()
endif()

function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE ${VANTREL_WARNINGS})
endfunction()

# The files matching `patterns` below the current directory, or below each of `dirs` in it.
function(vantrel_glob out dirs)
  set(roots ${CMAKE_CURRENT_SOURCE_DIR})
  if(dirs)
    list(TRANSFORM dirs PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE roots)
  endif()
  set(found "")
  foreach(root IN LISTS roots)
    foreach(pattern IN LISTS ARGN)
      file(GLOB_RECURSE matched CONFIGURE_DEPENDS ${root}/${pattern})
      list(APPEND found ${matched})
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(vantrel_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  vantrel_glob(sources "${ARG_DIRS}" *.cpp *.c)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "_fuzz\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/test_support/")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${VANTREL_LIBS_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    vantrel_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${VANTREL_LIBS_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Test support code of a library (libs/<name>/test_support/**/*.cpp), linked by tests of this and
# other libraries as <name>_test_support.
function(vantrel_test_support name)
  cmake_parse_arguments(ARG "FUZZ" "" "DIRS;DEPS" ${ARGN})
  # FUZZ: fuzz targets use it too (it is then built in the fuzz build as well).
  if(NOT VANTREL_TESTS AND NOT (VANTREL_FUZZ AND ARG_FUZZ))
    return()
  endif()
  if(ARG_DIRS)
    vantrel_glob(sources "${ARG_DIRS}" *.cpp)
    list(FILTER sources INCLUDE REGEX "/test_support/")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_support/*.cpp)
  endif()
  # Tests of the support code itself belong to the library's test binary.
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  add_library(${name}_test_support STATIC ${sources})
  target_include_directories(${name}_test_support PUBLIC ${VANTREL_LIBS_ROOT})
  target_link_libraries(${name}_test_support PUBLIC ${name} ${ARG_DEPS})
  vantrel_warnings(${name}_test_support)
endfunction()

function(vantrel_tests name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PROPERTIES" ${ARGN})
  if(NOT VANTREL_TESTS)
    return()
  endif()
  vantrel_glob(sources "${ARG_DIRS}" *_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  vantrel_warnings(${name}_tests)
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS ${name} ${ARG_PROPERTIES})
endfunction()

# A benchmark binary in bench/: vantrel_benchmark(<name> SOURCES <files> DEPS <targets>).
function(vantrel_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} bench_common benchmark::benchmark)
  vantrel_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY VANTREL_BENCHMARKS ${name})
endfunction()

# libFuzzer targets of a library: every libs/<name>/**/<stem>_fuzz.cpp becomes the executable
# <stem>_fuzz, linked with the library and DEPS. A folder <module>/fuzz_seeds/<stem>/ next to the
# source holds its seed inputs (tools/fuzz-smoke.sh runs each target over them). Built only with
# VANTREL_FUZZ=ON (clang).
#   vantrel_fuzzers(<name> [DEPS <targets>...])
function(vantrel_fuzzers name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT VANTREL_FUZZ)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    add_executable(${stem} ${source})
    target_link_libraries(${stem} PRIVATE ${name} ${ARG_DEPS})
    target_link_options(${stem} PRIVATE -fsanitize=fuzzer)
    vantrel_warnings(${stem})
    get_filename_component(dir ${source} DIRECTORY)
    string(REGEX REPLACE "_fuzz$" "" seed_name ${stem})
    set_property(GLOBAL APPEND PROPERTY VANTREL_FUZZERS "${stem}|${dir}/fuzz_seeds/${seed_name}")
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${stem})
  endforeach()
endfunction()

# Writes <build>/fuzzers.txt: one "<binary>|<seed folder>" line per fuzz target (called last).
function(vantrel_write_fuzzer_list)
  get_property(fuzzers GLOBAL PROPERTY VANTREL_FUZZERS)
  set(lines "")
  foreach(entry IN LISTS fuzzers)
    string(APPEND lines "${entry}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${lines}")
endfunction()
