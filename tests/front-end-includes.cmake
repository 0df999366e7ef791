# The front ends are written against the public headers: each of their
# sources includes <kelvaron/...> headers that are in include/kelvaron, its
# own folder's files by their bare name, and the standard library's and
# third-party headers, never a header of the model's insides (src/) or of
# another front end's folder.
#   cmake -DTOP_DIR=<top of the tree> -P front-end-includes.cmake
set(asFolders plot web python/src tools/kelvaron-hull validation)
file(GLOB asInside RELATIVE "${TOP_DIR}/src" "${TOP_DIR}/src/*")
set(asBad)
foreach(sFolder ${asFolders})
  file(GLOB asFiles "${TOP_DIR}/${sFolder}/*.cpp" "${TOP_DIR}/${sFolder}/*.h")
  foreach(sFile ${asFiles})
    file(STRINGS "${sFile}" asIncludes REGEX "^[ \t]*#[ \t]*include")
    foreach(sLine ${asIncludes})
      set(bBad FALSE)
      if(sLine MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        # Its own folder's, by the bare name.
        if(CMAKE_MATCH_1 MATCHES "/" OR
           NOT EXISTS "${TOP_DIR}/${sFolder}/${CMAKE_MATCH_1}")
          set(bBad TRUE)
        endif()
      elseif(sLine MATCHES "#[ \t]*include[ \t]*<kelvaron/([^>]+)>")
        if(NOT EXISTS "${TOP_DIR}/include/kelvaron/${CMAKE_MATCH_1}")
          set(bBad TRUE)
        endif()
      elseif(sLine MATCHES "#[ \t]*include[ \t]*<([^/>]+)/")
        list(FIND asInside "${CMAKE_MATCH_1}" nAt)
        if(NOT nAt EQUAL -1)
          set(bBad TRUE)
        endif()
      endif()
      if(bBad)
        file(RELATIVE_PATH sShown "${TOP_DIR}" "${sFile}")
        list(APPEND asBad "${sShown}: ${sLine}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(asBad)
  string(REPLACE ";" "\n  " sBad "${asBad}")
  message(FATAL_ERROR "front ends that include what is not public (only "
                      "<kelvaron/...> and their own folder's files):\n  ${sBad}")
endif()
