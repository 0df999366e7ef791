// What the hull reader's own process sends back through its pipe: whether
// the file was read, the message or note, the triangles, and for a CAD
// file the values found on its exact surfaces, and the stability curve
// when one was asked for.
#ifndef KELVARON_TOOLS_HULL_WIRE_H_
#define KELVARON_TOOLS_HULL_WIRE_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability.h>

#include <string>

namespace kelvaron {

struct HullReading {
  bool bRead = false;
  std::string sMessage, sNote;
  HullMesh oMesh;
  int nUnits = 0;           // the HullUnits the file was read in
  bool bHasValues = false;  // oHull was computed by the reader (CAD)
  Hydrostatics oHull;
  bool bHasCurve = false;  // oCurve was too (its upright values are oHull)
  StabilityCurve oCurve;
};

std::string EncodeReading(const HullReading &oReading);
// false when the bytes are not a whole reading (the reader died writing).
bool DecodeReading(const std::string &sBytes, HullReading *pReading);

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_HULL_WIRE_H_
