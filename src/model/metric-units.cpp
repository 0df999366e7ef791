// Conversion of the project record as read to the metric working record,
// and of a metric value back to a project's units.
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include "model/check.h"
#include "model/fields.h"

namespace kelvaron {
namespace {

// Exact definitions of the inch, the square foot and the cubic foot (the
// last to nine digits, the precision project files are read with).
constexpr double dInchToMetre = 0.0254;
constexpr double dSquareFootToSquareMetre = 0.09290304;
constexpr double dCubicFootToCubicMetre = 0.028316847;

// Metres, square or cubic metres per unit of a file that is not metric; 1
// for what is carried as written.
double dImperialUnit(UnitClass nUnit) {
  switch (nUnit) {
    case UnitClass::kLength:
      return dInchToMetre;
    case UnitClass::kArea:
      return dSquareFootToSquareMetre;
    case UnitClass::kVolume:
      return dCubicFootToCubicMetre;
    default:
      return 1.0;
  }
}

}  // namespace

double dInProjectUnits(double dMetric, UnitClass nUnit, bool bMetric) {
  // Divided by the very factor the reader multiplies with, so that the
  // value read back is the metric one.
  return bMetric ? dMetric : dMetric / dImperialUnit(nUnit);
}

const char *pchProjectUnit(UnitClass nUnit, bool bMetric) {
  switch (nUnit) {
    case UnitClass::kLength:
      return bMetric ? "m" : "in";
    case UnitClass::kArea:
      return bMetric ? "m2" : "ft2";
    case UnitClass::kVolume:
      return bMetric ? "m3" : "ft3";
    default:
      return "";
  }
}

Project ToMetric(const Project &oAsRead) {
  Project oMetric = oAsRead;
  if (oAsRead.nInputMetric != 1) {
    // Lengths from inches, areas from square feet, volumes from cubic feet;
    // density, heel, the Froude number and the keel weight as written.
    for (int n = 0; n < nFieldCount; ++n) {
      const Field &oField = aoFields[n];
      if (oField.nKind != FieldKind::kReal) continue;
      double *pdValue = oField.pfnReal(&oMetric);
      if (oField.nUnit == UnitClass::kLength ||
          oField.nUnit == UnitClass::kArea ||
          oField.nUnit == UnitClass::kVolume) {
        *pdValue = *pdValue * dImperialUnit(oField.nUnit);
      }
    }
  }
  // The reader's displacement mass uses the volume held when the density
  // line came: in cubic feet for a file that is not metric, and none at all
  // when [ENVIRONMENT] comes before [HULL_DATA]. The residuary resistance
  // needs the metric product, whatever the file's units and order.
  oMetric.oHD.dDisplMass = oMetric.dWaterDensity * oMetric.oHD.dDisplV;
  return oMetric;
}

}  // namespace kelvaron
