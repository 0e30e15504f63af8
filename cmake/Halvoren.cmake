# A sanitizer build's program gets LeakSanitizer on, with what the system
# libraries keep left out (tests/support/sanitizer_defaults.cpp).
function(halvoren_sanitizer_defaults name)
  if(HALVOREN_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_defaults.cpp)
  endif()
endfunction()

# halvoren_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable; every case becomes a CTest test run on Qt's offscreen platform.
function(halvoren_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  halvoren_sanitizer_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(TARGET halvoren_testsupport)
    target_link_libraries(${name} PRIVATE halvoren_testsupport)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
endfunction()
