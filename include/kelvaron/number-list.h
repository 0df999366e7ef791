// Lists of numbers as a designer writes them on a command line: "7",
// "5,6,7", "4:8:0.5" (start:stop:step, the stop included when the steps
// reach it), or items of both kinds separated by commas. The speeds of
// `kelvaron --speeds` and the heel angles of a stability curve.
//
//   kelvaron::NumberList oList = kelvaron::ParseHeelList("0:90:5");
//   // oList.sError empty: oList.adValue holds 0, 5, ... 90
#ifndef KELVARON_NUMBER_LIST_H_
#define KELVARON_NUMBER_LIST_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaron {

// What a list holds and the words its errors use.
struct ListForm {
  const char *pchNone;    // "no speeds given"
  const char *pchList;    // "speed list"
  const char *pchHow;     // "write a speed in knots (7), ..."
  const char *pchEach;    // ", each a number of knots above 0"
  const char *pchPlural;  // "speeds"
  double dLowest;         // each number above it (at or above it with
  bool bLowestIncluded;   // bLowestIncluded) and at most dHighest
  double dHighest;
  std::size_t nMost;  // the most numbers one list may give
};

// Numbers as the project file writes them: digits with a decimal point; a
// step above 0. sError is empty for a usable list; otherwise it says what
// is wrong with it, in one line without a line end, and adValue is empty.
struct NumberList {
  std::vector<double> adValue;
  std::string sError;
};
NumberList ParseNumberList(std::string_view sList, const ListForm &oForm);

// Heel angles in degrees, 0 to 180, at most 1000 of them.
NumberList ParseHeelList(std::string_view sList);

}  // namespace kelvaron

#endif  // KELVARON_NUMBER_LIST_H_
