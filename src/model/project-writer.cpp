// Project file writer: the reader's format in a fixed layout, sections in the
// order SYSTEM, HULL_DATA, KEEL_DATA, RUDDER_DATA, ENVIRONMENT, each preceded
// by an empty line, after a comment block with the creation date and name:
//   ; Kelvaron project file: edit with care
//   ;       <web address>
//   ; Kelvaron data file, created <date>
//   ;
//   ; Project: <name>
//
//   [SYSTEM]
//   ProjectName=<name>
//   Duruzidu_VevazirUdevIdad?=Yes|No      whether the program changed it
//   InputUnits=Metric|Imperial
//   ...                                   then every key, "%hd" or "%g"
#include <kelvaron/kelvaron.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "model/check.h"
#include "model/fields.h"
#include "model/format-number.h"

namespace kelvaron {
namespace {

const char *pchUnitsLabel(std::int16_t nMetric) {
  // A record read from a file in inches and feet keeps those values, so it
  // must not be labelled metric, or the next read would take inches for
  // metres.
  return nMetric == 1 ? "Metric" : "Imperial";
}

}  // namespace

std::string FormatProject(const Project &oAsRead, std::string_view sDate) {
  // The name of a record filled by hand may lack its terminator.
  const std::string sName(
      oAsRead.szProjectName,
      strnlen(oAsRead.szProjectName, sizeof oAsRead.szProjectName));
  std::string sOut;
  sOut += "; Kelvaron project file: edit with care\n";
  sOut += ";       <";
  sOut += szWebAddress;
  sOut += ">\n";
  sOut += "; Kelvaron data file, created ";
  sOut += sDate;
  sOut += "\n;\n; Project: " + sName + "\n";
  Section nSection = Section::kNone;
  for (int n = 0; n < nFieldCount; ++n) {
    const Field &oField = aoFields[n];
    if (oField.nSection != nSection) {
      nSection = oField.nSection;
      sOut += "\n";
      sOut += pchSectionName(nSection);
      sOut += "\n";
    }
    switch (oField.nKind) {
      case FieldKind::kName:
        sOut += "ProjectName=" + sName + "\n";
        sOut += "Duruzidu_VevazirUdevIdad?=";
        sOut += oAsRead.nChanged == 1 ? "Yes\n" : "No\n";
        break;
      case FieldKind::kUnits:
        sOut += oField.pchKey;
        sOut += "=";
        sOut += pchUnitsLabel(nIntegerOf(oField, oAsRead));
        sOut += "\n";
        break;
      case FieldKind::kInteger:  // "%hd"
        sOut += oField.pchKey;
        sOut += "=";
        AppendShortInt(&sOut, nIntegerOf(oField, oAsRead));
        sOut += "\n";
        break;
      case FieldKind::kReal:  // "%g"
        sOut += oField.pchKey;
        sOut += "=";
        AppendGeneral(&sOut, dRealOf(oField, oAsRead));
        sOut += "\n";
        break;
    }
  }
  return sOut;
}

}  // namespace kelvaron
