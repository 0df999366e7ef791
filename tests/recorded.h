// The runs recorded in tests/characterization/: each case's input and the
// sections of its expected text.
#ifndef KELVARON_TESTS_RECORDED_H_
#define KELVARON_TESTS_RECORDED_H_

#include <string>
#include <vector>

// One section of a recorded characterization text: the bytes after
// "== NAME (N bytes)\n"; "absent" when it says so.
std::string Recorded(const std::string &sCase, const std::string &sName);

// The recorded exit status of a case.
int RecordedStatus(const std::string &sCase);

// The file names of the recorded cases (arg-..., noarg-..., prior-...,
// cmd-...), sorted.
std::vector<std::string> RecordedCases();

// A file of the cases folder, e.g. "prior.kvp".
std::string RecordedInput(const std::string &sFile);

// The saved project's date line as the recording masks it.
std::string Masked(std::string sProject);

#endif  // KELVARON_TESTS_RECORDED_H_
