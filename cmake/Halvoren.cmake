# halvoren_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable; every case becomes a CTest test run on Qt's offscreen platform.
function(halvoren_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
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
