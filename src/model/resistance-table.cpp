// The resistance table: six components at every Froude number of the grid.
#include "model/resistance-table.h"

#include <kelvaron/drag-table.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/residuary.h>
#include <kelvaron/speed.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/check.h"
#include "model/friction-line.h"
#include "model/friction.h"
#include "model/froude-number.h"
#include "model/heel-coefficient.h"
#include "model/heel-resistance.h"
#include "model/residuary-curve.h"
#include "model/residuary.h"
#include "model/speed-at-froude.h"
#include "model/wetted-area.h"

namespace kelvaron {

namespace {

// Turns a hull, its keel and rudder, and a Froude number into one row of resistance components,
// their total and the effective power. Quantities that do not depend on speed are computed once,
// then RowAt derives the speed and adds the components, and CompleteRow sums them. A zero hull
// wetted area has to be filled in from the hull form before RowAt runs, because friction and heel
// both read it. PrepareRows with RowOf serves repeated Froude numbers on one project, while
// ComputeResistance fills the whole grid.
RowConstants ConstantsOf(const Project &oMetric, const HD &oHD) {
  RowConstants oConstants;
  oConstants.dRho = oMetric.dWaterDensity;
  oConstants.dSqrtGL = std::sqrt(dGravity * oHD.dLwl);
  oConstants.dHullChord = dHullFlowLength(oHD);
  oConstants.dHeelCoeff = dHeelCoeff(oHD);
  oConstants.dPhi = dHeelRadians(dHeelMagnitude(oMetric.dHeelAngle));
  return oConstants;
}

// One row, with the hull's area completed and its residuary powers
// prepared by the caller. Each component is the formula of its module, the
// pieces that do not change with the speed computed once: the same bits.
ResistanceRow RowAt(const Project &oMetric, const HD &oHD,
                    const RowConstants &oConstants, const ResiduaryForm &oForm,
                    double dFn, const ResiduaryCurve *pCurve = nullptr) {
  const double dRho = oConstants.dRho;
  ResistanceRow oRow = RowAtFroude(oHD, dFn);
  const double dV = oRow.dSpeed;
  const double dV2 = std::pow(dV, 2.0);
  oRow.dHullFriction = dFrictionOf(dFrictionCoeff(dV, oConstants.dHullChord),
                                   dRho, dV2, oHD.dWettedArea);
  // A zero wetted area stands for no keel: the friction is then 0 and the mean chord is not read.
  // The rudder below follows the same rule.
  oRow.dKeelFriction =
      oMetric.oKD.dWettedArea == 0.0
          ? 0.0
          : dFrictionOf(dFrictionCoeff(dV, oMetric.oKD.dMeanChord), dRho, dV2,
                        oMetric.oKD.dWettedArea);
  oRow.dRudderFriction =
      oMetric.oRuD.dWettedArea == 0.0
          ? 0.0
          : dFrictionOf(dFrictionCoeff(dV, oMetric.oRuD.dMeanChord), dRho, dV2,
                        oMetric.oRuD.dWettedArea);
  // The heel term takes its Froude number back from the speed, whereas the residuary term below
  // uses dFn unchanged.
  const double dFnOfV = dV / oConstants.dSqrtGL;
  oRow.dHeeling =
      dHeelResistanceOf(dRho, dV2, oHD.dWettedArea, oConstants.dHeelCoeff,
                        std::pow(dFnOfV, 2.0), oConstants.dPhi);
  // The Froude number itself, not one recomputed from the speed; at a row
  // of the grid the table's value.
  oRow.dResiduary = pCurve != nullptr ? dResiduaryCurve(*pCurve, dFn)
                                      : dResiduaryCurve(oForm, dFn);
  // Roughness is a tenth of the summed friction, so 200, 30 and 10 N give 24 N; all three
  // frictions must be set before this.
  oRow.dRoughness =
      0.1 * (oRow.dKeelFriction + oRow.dHullFriction + oRow.dRudderFriction);
  CompleteRow(&oRow);
  return oRow;
}

}  // namespace

// Works on a copy of the hull, so a wetted area filled in here does not reach oMetric.
PreparedRows PrepareRows(const Project &oMetric, bool bCurve) {
  PreparedRows o;
  o.oHD = oMetric.oHD;
  if (o.oHD.dWettedArea == 0.0) o.oHD.dWettedArea = dFormWettedArea(o.oHD);
  o.oConstants = ConstantsOf(oMetric, o.oHD);
  o.oForm = PrepareResiduary(o.oHD);
  o.bCurve = bCurve;
  if (bCurve) {
    o.oCurve = PrepareResiduaryCurve(o.oForm);
    for (int n = 0; n < nPreparedSteps; ++n) {
      // The index counts grid steps from Froude number 0, not table rows: entry 5 belongs to
      // 0.125.
      o.aoError[static_cast<std::size_t>(n)] =
          MeasuredResiduaryError(oMetric, dFroudeStep * n);
    }
  }
  return o;
}

ResistanceRow RowOf(const Project &oMetric, const PreparedRows &oRows,
                    double dFn) {
  return RowAt(oMetric, oRows.oHD, oRows.oConstants, oRows.oForm, dFn,
               oRows.bCurve ? &oRows.oCurve : nullptr);
}

// Zeroes the row and sets only the Froude number and the speeds; the components stay 0 until the
// caller fills them.
ResistanceRow RowAtFroude(const HD &oHD, double dFn) {
  ResistanceRow oRow{};
  const double dV = dSpeedAtFroude(oHD, dFn);
  oRow.dFroude = dFn;
  oRow.dSpeed = dV;
  oRow.dSpeedFeet = dV * dMetreToFoot;
  oRow.dSpeedKnots = dV * dTableKnotsPerMetrePerSecond;
  return oRow;
}

double dTotalResistance(double dFriction, double dHeeling, double dResiduary,
                        double dRoughness) {
  return dFriction + dHeeling + dResiduary + dRoughness;
}

// The total must be stored first, since the power is computed from it.
void CompleteRow(ResistanceRow *pRow) {
  pRow->dTotal = dTotalResistance(
      pRow->dHullFriction + pRow->dKeelFriction + pRow->dRudderFriction,
      pRow->dHeeling, pRow->dResiduary, pRow->dRoughness);
  pRow->dEffectivePower = dEffectivePower(pRow->dTotal, pRow->dSpeed);
}

// Newtons times metres per second give watts: 500 N at 3 m/s is 1500 W.
double dEffectivePower(double dTotal, double dSpeed) { return dTotal * dSpeed; }

ResistanceRow ResistanceAt(const Project &oMetric, double dFn) {
  // The speed's checks come before the area's, as in the table.
  dSpeedAtFroude(oMetric.oHD, dFn);
  return RowOf(oMetric, PrepareRows(oMetric), dFn);
}

// Takes the hull's wetted area as it stands, so oCompleted must already carry it. dLengthDispl is
// Lwl / DisplV^(1/3).
double dCheckedTotalAt(const Project &oCompleted, double dFn,
                       double dLengthDispl) {
  const HD &oHD = oCompleted.oHD;
  ResiduaryForm oForm = PrepareLowerResiduary(oHD, dLengthDispl);
  // Without this step the upper-table terms are NaN, which would carry through to the total.
  if (bResiduaryCurveReadsUpper(dFn)) SetUpperResiduary(&oForm, oHD);
  return RowAt(oCompleted, oHD, ConstantsOf(oCompleted, oHD), oForm, dFn)
      .dTotal;
}

ResistanceTable ComputeResistance(const Project &oMetric) {
  ResistanceTable oTable{};
  HD oHD = oMetric.oHD;
  // Hull friction first: it fills a zero hull area that the heel term uses.
  dSpeedAtFroude(oHD, 0.125);
  if (oHD.dWettedArea == 0.0) oHD.dWettedArea = dFormWettedArea(oHD);
  const ResiduaryForm oForm = PrepareResiduary(oHD);
  const RowConstants oConstants = ConstantsOf(oMetric, oHD);
  for (std::size_t nRow = 0; nRow < adRowFroude.size(); ++nRow) {
    // No prepared curve is passed: at a grid row the curve returns the table's own value, so its
    // slopes are not needed.
    oTable.aoRows[nRow] =
        RowAt(oMetric, oHD, oConstants, oForm, adRowFroude[nRow]);
  }
  return oTable;
}

}  // namespace kelvaron
