# Installs the build into a fresh prefix, checks the installed files, and
# builds and runs a small program against the installed library.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... \
#     -DHULL_TOOL=ON|OFF -P this
file(REMOVE_RECURSE "${WORK_DIR}")
set(PREFIX "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}"
                --prefix "${PREFIX}" RESULT_VARIABLE nResult OUTPUT_QUIET)
if(NOT nResult EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
foreach(sFile bin/kelvaron bin/kelvaron-plot share/man/man1/kelvaron.1
        share/man/man1/kelvaron-plot.1 share/doc/Kelvaron/README.md
        share/doc/Kelvaron/examples/sloop.kvp
        share/doc/Kelvaron/examples/sloop.sails
        share/doc/Kelvaron/examples/hazen.coefficients include/kelvaron/kelvaron.h
        include/kelvaron/diagnosis.h)
  if(NOT EXISTS "${PREFIX}/${sFile}")
    message(FATAL_ERROR "not installed: ${sFile}")
  endif()
endforeach()
# kelvaron-hull and its manual page, when the mesh library was there.
if(HULL_TOOL)
  foreach(sFile bin/kelvaron-hull share/man/man1/kelvaron-hull.1)
    if(NOT EXISTS "${PREFIX}/${sFile}")
      message(FATAL_ERROR "not installed: ${sFile}")
    endif()
  endforeach()
endif()
# Only the public headers: the modules' own and the check macros stay inside.
file(GLOB asHeaders RELATIVE "${PREFIX}/include/kelvaron"
     "${PREFIX}/include/kelvaron/*")
file(GLOB asPublic RELATIVE "${SOURCE_DIR}/include/kelvaron"
     "${SOURCE_DIR}/include/kelvaron/*.h")
# The headers of libraries that are not installed stay with them: the hull
# readers', kelvaron-hull's report and mesh reader, kelvaron-plot's pictures.
list(REMOVE_ITEM asPublic hull-file.h hull-report.h mesh-read.h pictures.h
  stability-report.h)
if(NOT asHeaders STREQUAL asPublic)
  message(FATAL_ERROR "installed headers: ${asHeaders}")
endif()
file(GLOB_RECURSE asConfig "${PREFIX}/*/KelvaronConfig.cmake")
if(NOT asConfig)
  message(FATAL_ERROR "no KelvaronConfig.cmake under ${PREFIX}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/consumer"
                -B "${WORK_DIR}/consumer" -DCMAKE_PREFIX_PATH=${PREFIX}
                -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE nResult OUTPUT_VARIABLE sOut ERROR_VARIABLE sOut)
if(NOT nResult EQUAL 0)
  message(FATAL_ERROR "consumer configure failed:\n${sOut}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/consumer"
                RESULT_VARIABLE nResult OUTPUT_VARIABLE sOut ERROR_VARIABLE sOut)
if(NOT nResult EQUAL 0)
  message(FATAL_ERROR "consumer build failed:\n${sOut}")
endif()
# A run of the installed program, then the consumer on the same project.
set(RUN_DIR "${WORK_DIR}/run")
file(MAKE_DIRECTORY "${RUN_DIR}")
execute_process(COMMAND "${PREFIX}/bin/kelvaron" "${SOURCE_DIR}/examples/sloop.kvp"
                WORKING_DIRECTORY "${RUN_DIR}" RESULT_VARIABLE nResult
                OUTPUT_FILE "${RUN_DIR}/console.txt")
if(NOT nResult EQUAL 0)
  message(FATAL_ERROR "the installed kelvaron failed: ${nResult}")
endif()
execute_process(COMMAND "${WORK_DIR}/consumer/consumer"
                "${SOURCE_DIR}/examples/sloop.kvp" "${RUN_DIR}"
                RESULT_VARIABLE nResult OUTPUT_VARIABLE sOut)
if(NOT nResult EQUAL 0 OR NOT sOut STREQUAL "consumer: all agree\n")
  message(FATAL_ERROR "consumer printed: ${sOut}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
