// The stability curve as kelvaron-hull prints and draws it, and as the page
// shows it: the [STABILITY] section, its figures and the GZ curve.
#ifndef KELVARON_STABILITY_REPORT_H_
#define KELVARON_STABILITY_REPORT_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability.h>

#include <string>

namespace kelvaron {

// A coordinate of the centre of gravity as the command line and the page
// take it: the whole text one finite number.
bool bCoordinateText(const std::string &sText, double *pdValue);

// "[STABILITY]", the line "GZ=0:0,10:0.4,..." (degrees : metres, six
// significant digits; the angles without a righting arm left out) and ';'
// lines: G, each angle's trim, waterplane height, righting moment and
// flags or why it has no GZ, then the curve's figures.
std::string FormatStability(const StabilityCurve &oCurve,
                            const HullFrame &oFrame,
                            const StabilityOptions &oOptions);
// The curve's figures, the section's last ';' lines: GM both ways, the
// largest GZ and its angle, the vanishing angle, the areas to 30 and 40
// degrees (or why one is not known).
std::string FormatStabilityFigures(const StabilityCurve &oCurve);

// The GZ curve as an SVG group of dWidth x dHeight px at (dLeft, dTop):
// axes in degrees and metres, the curve, GM's slope at 0 and the figures.
std::string StabilitySvgGroup(const StabilityCurve &oCurve, double dLeft,
                              double dTop, double dWidth, double dHeight);
// The same group alone in a drawing, under sTitle (escaped).
std::string StabilitySvg(const StabilityCurve &oCurve,
                         const std::string &sTitle);

}  // namespace kelvaron

#endif  // KELVARON_STABILITY_REPORT_H_
