// kelvaron-hull run by the tool's tests, and the Key=value lines of what it
// printed.
#ifndef KELVARON_TESTS_HULL_TOOL_RUN_H_
#define KELVARON_TESTS_HULL_TOOL_RUN_H_

#include <cstdlib>
#include <map>
#include <string>

#include "test_util.h"

// kelvaron-hull with the arguments sArgs, run in the working folder.
inline RunResult RunHull(const std::string &sArgs) {
  return RunProgram(KELVARON_HULL_EXE, sArgs);
}

// The Key=value lines of the output, comments left out.
inline std::map<std::string, double> Values(const std::string &sOut) {
  std::map<std::string, double> o;
  for (const std::string &sLine : Lines(sOut)) {
    const std::size_t nEq = sLine.find('=');
    if (sLine.empty() || sLine[0] == ';' || nEq == std::string::npos) continue;
    o[sLine.substr(0, nEq)] = std::atof(sLine.c_str() + nEq + 1);
  }
  return o;
}

#endif  // KELVARON_TESTS_HULL_TOOL_RUN_H_
