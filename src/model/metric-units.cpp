// Conversion of the project record as read to the metric working record,
// and of a metric value back to a project's units.
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

#include "model/check.h"
#include "model/fields.h"

namespace kelvaron {

double dInProjectUnits(double dMetric, UnitClass nUnit, bool bMetric) {
  // Divided by the very factor the reader multiplies with, so that the
  // value read back is the metric one.
  return bMetric ? dMetric : dMetric / UnitNames(nUnit).dMetricPerImperial;
}

const char *pchProjectUnit(UnitClass nUnit, bool bMetric) {
  const ProjectUnit &oUnit = UnitNames(nUnit);
  if (!oUnit.bConverted) return "";
  return bMetric ? oUnit.pchMetric : oUnit.pchImperial;
}

Project ToMetric(const Project &oAsRead) {
  Project oMetric = oAsRead;
  if (oAsRead.nInputMetric != 1) {
    // Lengths from inches, areas from square feet, volumes from cubic feet;
    // density, heel, the Froude number and the keel weight as written.
    for (int n = 0; n < nFieldCount; ++n) {
      const Field &oField = aoFields[n];
      if (oField.nKind != FieldKind::kReal) continue;
      double *pdValue = oField.fnReal(&oMetric);
      const ProjectUnit &oUnit = UnitNames(oField.nUnit);
      if (oUnit.bConverted) *pdValue = *pdValue * oUnit.dMetricPerImperial;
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
