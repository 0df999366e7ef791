# The module is a front end: it includes the model's public headers
# (<kelvaron/...>), pybind11's and the standard library's, and its own
# files in src/, never a header of the model's insides. The model's target
# may still carry the source folder on its include path; this check, run
# before every build of the module, makes sure nothing here relies on it.
#   cmake -DPYTHON_DIR=<python> -DTOP_DIR=<top> -P check-includes.cmake
file(GLOB asFiles "${PYTHON_DIR}/src/*.cpp" "${PYTHON_DIR}/src/*.h")
set(asBad)
foreach(sFile ${asFiles})
  file(STRINGS "${sFile}" asIncludes REGEX "^[ \t]*#[ \t]*include")
  foreach(sLine ${asIncludes})
    if(sLine MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      # Its own files only, found beside it.
      if(NOT EXISTS "${PYTHON_DIR}/src/${CMAKE_MATCH_1}")
        list(APPEND asBad "${sFile}: ${sLine}")
      endif()
    elseif(sLine MATCHES "#[ \t]*include[ \t]*<kelvaron/([^>]+)>")
      if(NOT EXISTS "${TOP_DIR}/include/kelvaron/${CMAKE_MATCH_1}")
        list(APPEND asBad "${sFile}: ${sLine}")
      endif()
    elseif(sLine MATCHES "#[ \t]*include[ \t]*<(model|diagnosis|stages|system|run)/")
      list(APPEND asBad "${sFile}: ${sLine}")
    endif()
  endforeach()
endforeach()
if(asBad)
  string(REPLACE ";" "\n  " sBad "${asBad}")
  message(FATAL_ERROR "the Python module includes headers that are not "
                      "public (only <kelvaron/...> and its own):\n  ${sBad}")
endif()
