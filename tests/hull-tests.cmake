# The canoe body's hydrostatics from a surface, and the kelvaron-hull tool.
add_executable(kelvaron_hull_tests hydrostatics_test.cpp)
target_link_libraries(kelvaron_hull_tests PRIVATE kelvaron_hydrostatics
  GTest::gtest GTest::gtest_main)
target_compile_options(kelvaron_hull_tests PRIVATE ${KELVARON_TEST_WARNINGS})
gtest_discover_tests(kelvaron_hull_tests DISCOVERY_TIMEOUT 60)
