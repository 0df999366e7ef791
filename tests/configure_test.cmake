# Configures the sources as a machine without the hull readers' libraries
# would, and checks that CMake says which program or format it leaves out
# and which package brings it back, and that the README's package line
# names every such package.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DOCCT_DIR=... -P this
# OCCT_DIR: the folder of the CAD kernel's package configuration, if any.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE "${WORK_DIR}")

function(expect_configure sCase sWant)
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}"
                  -B "${WORK_DIR}/${sCase}" -DKELVARON_TESTS=OFF ${ARGN}
                  RESULT_VARIABLE nResult OUTPUT_VARIABLE sOut
                  ERROR_VARIABLE sOut)
  if(NOT nResult EQUAL 0)
    message(FATAL_ERROR "${sCase}: configure failed:\n${sOut}")
  endif()
  string(REGEX MATCHALL "apt-get install [^)]*" asAdvice "${sOut}")
  foreach(sAdvice ${asAdvice})
    string(REPLACE "apt-get install " "" sAdvice "${sAdvice}")
    string(REPLACE " " ";" asPackages "${sAdvice}")
    set_property(GLOBAL APPEND PROPERTY KELVARON_ADVISED ${asPackages})
  endforeach()
  string(FIND "${sOut}" "${sWant}" nAt)
  if(nAt LESS 0)
    message(FATAL_ERROR "${sCase}: the configure output does not say "
                        "'${sWant}':\n${sOut}")
  endif()
endfunction()

expect_configure(no-assimp
  "assimp not found (apt-get install libassimp-dev): kelvaron-hull is not built"
  -DCMAKE_DISABLE_FIND_PACKAGE_assimp=ON)
expect_configure(no-cad
  "Open CASCADE not found (apt-get install libocct-data-exchange-dev libtbb-dev): kelvaron-hull reads no IGES or STEP"
  -DCMAKE_DISABLE_FIND_PACKAGE_OpenCASCADE=ON)

# The kernel's configuration as it is without libtbb-dev: it names
# libtbb.so, which is not there.
if(EXISTS "${OCCT_DIR}/OpenCASCADEConfig.cmake")
  set(sCopy "${WORK_DIR}/occt-without-tbb")
  file(GLOB asConfig "${OCCT_DIR}/*.cmake")
  foreach(sFile ${asConfig})
    get_filename_component(sName "${sFile}" NAME)
    file(READ "${sFile}" sText)
    string(REGEX REPLACE "[^;\"]*/(libtbb[a-z]*\\.so)" "${sCopy}/missing/\\1"
           sText "${sText}")
    # Its own place still found from the original's.
    string(REPLACE "\"\${CMAKE_CURRENT_LIST_FILE}\" PATH)"
           "\"${sFile}\" PATH)" sText "${sText}")
    file(WRITE "${sCopy}/${sName}" "${sText}")
  endforeach()
  expect_configure(no-tbb
    "(apt-get install libtbb-dev): kelvaron-hull reads no IGES or STEP"
    -DOpenCASCADE_DIR=${sCopy})
endif()
expect_configure(no-gtest
  "GoogleTest not found (apt-get install libgtest-dev): the programs are built, the tests are skipped"
  -DKELVARON_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)

# The README's first commands build everything with what its line installs.
file(READ "${SOURCE_DIR}/README.md" sReadme)
string(REGEX MATCH "\n    apt-get install cmake g\\+\\+[^\n]*" sLine "${sReadme}")
if(NOT sLine)
  message(FATAL_ERROR "README.md: no line 'apt-get install cmake g++ ...'")
endif()
string(REGEX REPLACE "[ \n]+" ";" asLine "${sLine}")
get_property(asAdvised GLOBAL PROPERTY KELVARON_ADVISED)
list(REMOVE_DUPLICATES asAdvised)
foreach(sPackage ${asAdvised})
  if(NOT sPackage IN_LIST asLine)
    message(FATAL_ERROR "README.md's package line does not install "
                        "${sPackage}:${sLine}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
