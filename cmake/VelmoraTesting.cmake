# velmora_unit_test(NAME source...) adds one GoogleTest executable linked against the core library and
# registers its tests with CTest. Test data paths reach the tests through compile definitions.
include(GoogleTest)

function(velmora_unit_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE velmora_core GTest::gtest GTest::gtest_main GTest::gmock)
  # GCC cannot see that a failed ASSERT_* returns, so it reports the pointer checked just above as possibly null.
  target_compile_options(${name} PRIVATE -Wno-null-dereference)
  target_compile_definitions(${name} PRIVATE
    VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELMORA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    VELMORA_SHARED_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/../shared/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
