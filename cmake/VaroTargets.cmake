# Helpers shared by the library, test and benchmark folders.

# One static library from every source below DIR (recursively).
function(varo_add_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.c)
  add_library(${name} STATIC ${srcs})
  set_property(GLOBAL APPEND PROPERTY VARO_ODR_TARGETS ${name})
endfunction()

# One GoogleTest executable per test_*.cpp file below DIR, each registered with CTest.
# Extra arguments are the libraries the tests link.
function(varo_add_tests dir)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/test_*.cpp)
  file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${dir}/support/*.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" label ${rel})
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(exe ${label}_${base})
    add_executable(${exe} ${src} ${helpers})
    set_property(GLOBAL APPEND PROPERTY VARO_ODR_TARGETS ${exe})
    target_link_libraries(${exe} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${exe} PRIVATE ${dir})
    target_compile_definitions(${exe} PRIVATE VARO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               VARO_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # Tests that run threads against shared records carry a label ending in
    # "_tsan" (ctest -L matches by pattern, so -L tsan picks them all);
    # scripts/test_tsan.sh builds just those under ThreadSanitizer.
    set(labels ${label})
    if(base MATCHES "concurrency|thread_pool|thread_scratch")
      set(labels ${label}_tsan)
      set_property(GLOBAL APPEND PROPERTY VARO_TSAN_TARGETS ${exe})
    endif()
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${labels})
  endforeach()
endfunction()
