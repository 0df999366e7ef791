// A hull's mesh for the page: read from an STL or OBJ file's bytes, floated
// in a frame, its values put into the project and its lines drawn.
#include <kelvaron/hull-report.h>
#include <kelvaron/hydrostatics.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/mesh-read.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "hull-held.h"
#include "json.h"

namespace kelvaron_web {
namespace {

// The hull mesh last read and its file's name; the project with its
// values and the lines drawing from the last hull computation.
kelvaron::HullMesh oHullMesh;
std::string sHullName;
enum HullOutput { kHullProject, kHullSvg, kHullOutputCount };
std::string asHullOutput[kHullOutputCount];

// The mesh of a hull file's bytes, or why there is none.
std::string sHullReadJson(const std::string &sBytes, const std::string &sName) {
  oHullMesh = kelvaron::HullMesh();
  sHullName = sName;
  const kelvaron::HullFormat nFormat =
      kelvaron::HullFormatOf(sName, sBytes.substr(0, 80));
  std::string sMessage, sOut = "{";
  bool bRead = false;
  if (nFormat != kelvaron::HullFormat::kStl &&
      nFormat != kelvaron::HullFormat::kObj) {
    sMessage = nFormat == kelvaron::HullFormat::kUnknown
                   ? "is not a hull file: the page reads STL and OBJ"
                   : std::string("is ") + kelvaron::pchFormatName(nFormat) +
                         ": the page reads STL and OBJ; kelvaron-hull "
                         "reads PLY, IGES and STEP too";
  } else {
    bRead = kelvaron::ReadPlainMesh(sBytes, nFormat, &oHullMesh, &sMessage);
  }
  if (bRead) {
    AppendKey(&sOut, "format");
    AppendString(&sOut, kelvaron::pchFormatName(nFormat));
    sOut += ",\"triangles\":" + std::to_string(oHullMesh.anTriangle.size() / 3);
  } else {
    oHullMesh = kelvaron::HullMesh();
    AppendKey(&sOut, "error");
    AppendString(&sOut, "'" + sName + "' " +
                            (nFormat == kelvaron::HullFormat::kStl ||
                                     nFormat == kelvaron::HullFormat::kObj
                                 ? "cannot be read: "
                                 : "") +
                            sMessage);
  }
  return sOut + "}";
}

// The hydrostatics of the mesh last read, put into the project text as
// kelvaron-hull --into puts them, and drawn; or why there are none.
std::string sHullComputeJson(const std::string &sProject,
                             const std::string &sBy, double dValue,
                             const std::string &sUnits,
                             const std::string &sForward,
                             const std::string &sUp, bool bHalf) {
  for (std::string &s : asHullOutput) s.clear();
  kelvaron::HullFrame oFrame;
  std::string sError = sHullFrameOf(sUnits, sForward, sUp, bHalf, &oFrame);
  if (sError.empty() && !std::isfinite(dValue)) {
    sError = "the " + sBy + " is no number";
  }
  const kelvaron::HullFloat oFloat = HullFloatOf(sBy, dValue);
  std::string sOut = "{";
  if (sError.empty()) {
    const kelvaron::Hydrostatics oHull =
        kelvaron::ComputeHydrostatics(oHullMesh, oFrame, oFloat);
    if (oHull.nFault != kelvaron::HullFault::kNone) {
      sError = "'" + sHullName + "' gives no canoe body: " + oHull.sMessage;
    } else {
      std::string sChanges;
      asHullOutput[kHullProject] =
          kelvaron::IntoProject(sProject, oHull, &sChanges);
      asHullOutput[kHullSvg] =
          kelvaron::HullLinesSvg(oHullMesh, oFrame, oHull, sHullName);
      AppendKey(&sOut, "report");
      AppendString(&sOut, kelvaron::FormatHullData(oHull, oFrame));
      AppendKey(&sOut, ",changes");
      AppendString(&sOut, sChanges);
    }
  }
  if (!sError.empty()) {
    AppendKey(&sOut, "error");
    AppendString(&sOut, sError);
  }
  return sOut + "}";
}

}  // namespace

const kelvaron::HullMesh &HullMeshHeld() { return oHullMesh; }
const std::string &sHullNameHeld() { return sHullName; }

std::string sHullFrameOf(const std::string &sUnits, const std::string &sForward,
                         const std::string &sUp, bool bHalf,
                         kelvaron::HullFrame *pFrame) {
  pFrame->bHalf = bHalf;
  if (!kelvaron::ParseHullUnits(sUnits, &pFrame->nUnits) ||
      !kelvaron::ParseHullAxis(sForward, &pFrame->nForward) ||
      !kelvaron::ParseHullAxis(sUp, &pFrame->nUp)) {
    return "no such units or axes: " + sUnits + ", " + sForward + ", " + sUp;
  }
  return "";
}

kelvaron::HullFloat HullFloatOf(const std::string &sBy, double dValue) {
  return sBy == "displacement" ? kelvaron::FloatAtDisplacement(dValue)
         : sBy == "waterline"  ? kelvaron::FloatAtWaterline(dValue)
                               : kelvaron::FloatAtDraft(dValue);
}

}  // namespace kelvaron_web

using namespace kelvaron_web;

extern "C" {

// A hull file's bytes read as STL or OBJ (by szName, or else by its first
// bytes) and kept for kelvaron_hull_compute: JSON with "format" and
// "triangles", or "error".
KELVARON_EXPORT const char *kelvaron_hull_read(const char *pchBytes,
                                               int nLength,
                                               const char *szName) {
  try {
    sJson = sHullReadJson(
        std::string(pchBytes, static_cast<std::size_t>(std::max(0, nLength))),
        szName);
  } catch (const std::exception &oError) {
    oHullMesh = kelvaron::HullMesh();
    sJson = "{\"error\":";
    AppendString(&sJson,
                 std::string("the hull cannot be read: ") + oError.what());
    sJson += '}';
  }
  return sJson.c_str();
}

// The hull last read floating at szBy ("draft", "displacement",
// "waterline") dValue, in the frame the three texts name, one side
// mirrored when bHalf: JSON with the [HULL_DATA] "report" and the
// "changes" to the project text, or "error". The project with the values
// and the lines drawing are left for kelvaron_hull_output.
KELVARON_EXPORT const char *kelvaron_hull_compute(
    const char *pchProject, int nLength, const char *szBy, double dValue,
    const char *szUnits, const char *szForward, const char *szUp, int bHalf) {
  try {
    sJson = sHullComputeJson(
        std::string(pchProject, static_cast<std::size_t>(std::max(0, nLength))),
        szBy, dValue, szUnits, szForward, szUp, bHalf != 0);
  } catch (const std::exception &oError) {
    sJson = "{\"error\":";
    AppendString(&sJson,
                 std::string("the hull cannot be computed: ") + oError.what());
    sJson += '}';
  }
  return sJson.c_str();
}

// The bytes of an output of the last hull computation: 0 the project text
// with the hull's values, 1 the lines drawing.
KELVARON_EXPORT const char *kelvaron_hull_output(int nOutput) {
  if (nOutput < 0 || nOutput >= kHullOutputCount) return "";
  return asHullOutput[nOutput].data();
}

KELVARON_EXPORT int kelvaron_hull_output_size(int nOutput) {
  if (nOutput < 0 || nOutput >= kHullOutputCount) return 0;
  return static_cast<int>(asHullOutput[nOutput].size());
}

}  // extern "C"
