# The canoe body's hydrostatics from a surface, and the kelvaron-hull tool.

# Under the sanitizers the readers' libraries' own leaks are not ours.
set(KELVARON_THIRD_PARTY_LSAN
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/third-party-lsan.supp")
add_executable(kelvaron_hull_tests hydrostatics_test.cpp stability_test.cpp)
target_link_libraries(kelvaron_hull_tests PRIVATE kelvaron_hydrostatics
  GTest::gtest GTest::gtest_main)
target_compile_options(kelvaron_hull_tests PRIVATE ${KELVARON_TEST_WARNINGS})
gtest_discover_tests(kelvaron_hull_tests DISCOVERY_TIMEOUT 60)

if(KELVARON_HULL_TOOL)
  add_executable(kelvaron_hull_tool_tests hull-tool_test.cpp mesh-read_test.cpp
    hull-readers_test.cpp
    hull-stability-tool_test.cpp)
  target_link_libraries(kelvaron_hull_tool_tests PRIVATE kelvaron_test_util
    kelvaron_hull_files kelvaron_hull_libraries
    kelvaron_hull_report kelvaron_mesh_read kelvaron_stages GTest::gtest
    GTest::gtest_main)
  target_compile_options(kelvaron_hull_tool_tests PRIVATE
    ${KELVARON_TEST_WARNINGS})
  target_compile_definitions(kelvaron_hull_tool_tests PRIVATE
    KELVARON_EXE="$<TARGET_FILE:kelvaron>"
    KELVARON_HULL_EXE="$<TARGET_FILE:kelvaron-hull>"
    KELVARON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KELVARON_EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
  add_dependencies(kelvaron_hull_tool_tests kelvaron kelvaron-hull)
  gtest_discover_tests(kelvaron_hull_tool_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${KELVARON_THIRD_PARTY_LSAN}")
  # --into against a run in the same folder, and ended by signals.
  add_test(NAME HullIntoRealFiles
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/hull-into-files_test.sh
                   $<TARGET_FILE:kelvaron-hull> $<TARGET_FILE:kelvaron>
                   ${PROJECT_SOURCE_DIR}/examples)
  set_tests_properties(HullIntoRealFiles PROPERTIES
    ENVIRONMENT "${KELVARON_THIRD_PARTY_LSAN}")
endif()

# IGES and STEP files written with the CAD kernel for the tool to read.
find_package(OpenCASCADE QUIET)
if(KELVARON_HULL_TOOL AND KELVARON_HULL_CAD)
  add_executable(kelvaron_hull_cad_tests hull-cad_test.cpp)
  target_include_directories(kelvaron_hull_cad_tests SYSTEM PRIVATE
    ${OpenCASCADE_INCLUDE_DIR})
  target_link_libraries(kelvaron_hull_cad_tests PRIVATE kelvaron_test_util
    kelvaron_stages kelvaron_hydrostatics
    TKSTEP TKIGES TKXSBase TKPrim TKTopAlgo TKBRep TKGeomBase TKG3d TKMath
    TKernel
    GTest::gtest GTest::gtest_main)
  target_compile_options(kelvaron_hull_cad_tests PRIVATE
    ${KELVARON_TEST_WARNINGS})
  target_compile_definitions(kelvaron_hull_cad_tests PRIVATE
    KELVARON_EXE="$<TARGET_FILE:kelvaron>"
    KELVARON_HULL_EXE="$<TARGET_FILE:kelvaron-hull>"
    KELVARON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KELVARON_EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
  add_dependencies(kelvaron_hull_cad_tests kelvaron-hull)
  gtest_discover_tests(kelvaron_hull_cad_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${KELVARON_THIRD_PARTY_LSAN}")
endif()

# What the configure output says on a machine without assimp, the CAD
# kernel or the kernel's Threading Building Blocks.
add_test(NAME ConfigureSaysWhatIsLeftOut
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/configure-test
                 -DOCCT_DIR=${OpenCASCADE_DIR}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/configure_test.cmake)
