# Warnings for every target of the project.
function(gc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
                         -Wnon-virtual-dtor -Woverloaded-virtual -Wpedantic)
  if(GC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(GC_SANITIZE)
    # With the sanitizers' instrumentation GCC reports uninitialised values inside the standard
    # library's own headers (<regex>) that are not there.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

if(GC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(GC_FUZZ)
  # Every library the harnesses reach is instrumented, so that libFuzzer sees the parsers' branches and
  # the sanitizers check them; only the harness binaries link libFuzzer's driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# gc_module(name DIRS dir... [EXCLUDE file...] [DEPS target...]): a static library of every .cpp in the
# folders (not recursive), with the project root on the include path.
function(gc_module name)
  cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  gc_warnings(${name})
endfunction()

# gc_test_suite(name DIR dir [EXCLUDE file...] DEPS target...): one GoogleTest binary of every .cpp in
# tests/<dir> (EXCLUDE names files in that folder). Its tests get the ctest label that
# tests/CMakeLists.txt gives the suite in GC_TEST_LABEL_<name>.
function(gc_test_suite name)
  set(label "${GC_TEST_LABEL_${name}}")
  if(NOT label MATCHES "^(unit|gl|journey)$")
    message(FATAL_ERROR "The test suite ${name} needs a label: set(GC_TEST_LABEL_${name} unit|gl|journey) "
                        "in tests/CMakeLists.txt (got '${label}')")
  endif()
  cmake_parse_arguments(T "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  foreach(ex ${T_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/${ex})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/HeadlessEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE GC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             GC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gc_warnings(${name})
  # GoogleTest's parameterised-test macros name their own parameter "info"; our name generators may too.
  target_compile_options(${name} PRIVATE -Wno-shadow)
  # tests/HeadlessEnvironment.cpp makes every test program headless, also when started by hand.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${label})
endfunction()
