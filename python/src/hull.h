// A hull's surface from hull_from_mesh's arguments, for the functions that
// take them: its form values, the mesh and how it floats.
#ifndef KELVARON_PYTHON_HULL_H_
#define KELVARON_PYTHON_HULL_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability.h>

#include <string>

#include "pybind.h"

namespace kelvaron_python {

// The values of one hull, with the frame it was read in.
struct HullResult {
  kelvaron::Hydrostatics oHull;
  kelvaron::HullFrame oFrame;
  std::string sNote;  // how a CAD file's values were found, or empty
};

// The hull of the file at oPath or of the arrays, floating as one of
// draft, displacement and waterline says, in the frame of units, forward,
// up and half; the mesh (an IGES or STEP file's tessellation) into *pMesh,
// the float into *pFloat. Raises as hull_from_mesh does.
HullResult LoadHull(const py::object &oPath, const py::object &oVertices,
                    const py::object &oFaces, const py::object &oDraft,
                    const py::object &oDisplacement,
                    const py::object &oWaterline, const std::string &sUnits,
                    const std::string &sForward, const std::string &sUp,
                    bool bHalf, kelvaron::HullMesh *pMesh,
                    kelvaron::HullFloat *pFloat = nullptr,
                    const kelvaron::StabilityOptions *pCurveOptions = nullptr,
                    kelvaron::StabilityCurve *pCurve = nullptr);

// With pCurveOptions a file's stability curve comes into *pCurve as its
// reader computes it (an IGES or STEP file's on the exact surfaces); a
// mesh given as arrays leaves it to the caller.

// HullSurfaceError for a hull with a fault, sWhere naming the surface.
[[noreturn]] void RaiseSurfaceError(const kelvaron::Hydrostatics &oHull,
                                    const std::string &sWhere);

}  // namespace kelvaron_python

#endif  // KELVARON_PYTHON_HULL_H_
