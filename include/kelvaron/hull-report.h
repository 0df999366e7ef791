// What kelvaron-hull writes: the [HULL_DATA] section with its comments,
// the project file with those values put in, and the lines drawing; the
// page writes them too, through this header. Their library,
// kelvaron_hull_report, is kelvaron-hull's and is not installed, nor is
// this header.
#ifndef KELVARON_HULL_REPORT_H_
#define KELVARON_HULL_REPORT_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability.h>

#include <string>

namespace kelvaron {

// "[HULL_DATA]" and one Key=value line (six significant digits, metric)
// each for Lwl, Loa, Bwl, Boa, Tc, Aw, Cp, LCB, DisplV, WettedArea, then
// ';' lines: the coefficients, LCF, the waterline in the file, the
// triangles used, the bow, and every check.
std::string FormatHullData(const Hydrostatics &oHull, const HullFrame &oFrame);

// The largest relative change of the ten values from oFrom to oTo, as
// "2.1e-06".
std::string sLargestChange(const Hydrostatics &oFrom, const Hydrostatics &oTo);

// sProject with the ten keys of its [HULL_DATA] section set to the hull's
// values, in inches, square and cubic feet when the project is not
// metric; every other line as it was. A key the section lacks is added at
// its end, a missing section at the file's end. *psChanges: one line per
// key, "Lwl 10 -> 9.87".
std::string IntoProject(const std::string &sProject, const Hydrostatics &oHull,
                        std::string *psChanges);

// The lines at the waterline as SVG: profile, waterplane and body plan,
// the bow marked, the values in a legend; with a stability curve, its GZ
// drawn to the right of them.
std::string HullSvg(const Hydrostatics &oHull, const HullLines &oLines,
                    const std::string &sTitle,
                    const StabilityCurve *pCurve = nullptr);
// The same drawing of the mesh, with the sections the tool and the page
// draw: nine, spread evenly over the waterline's length.
std::string HullLinesSvg(const HullMesh &oMesh, const HullFrame &oFrame,
                         const Hydrostatics &oHull, const std::string &sTitle,
                         const StabilityCurve *pCurve = nullptr);

}  // namespace kelvaron

#endif  // KELVARON_HULL_REPORT_H_
