// Conversion of the project record as read to the metric working record.
#include "2-metric.h"

#include <cstring>

#include "check.h"

namespace {

// Exact definitions of the inch, the square foot and the cubic foot (the
// last to the nine digits that project files have always been read with).
constexpr double dInchToMetre = 0.0254;
constexpr double dSquareFootToSquareMetre = 0.09290304;
constexpr double dCubicFootToCubicMetre = 0.028316847;

// Lengths from inches, areas from square feet, volumes from cubic feet.
void ConvertSubRecords(const PD *pPDe, PD *pPDw) {
  const HD *pHDe = pPDe->pHD;
  HD *pHDw = pPDw->pHD;
  pHDw->nHullId = pHDe->nHullId;
  pHDw->dLwl = pHDe->dLwl * dInchToMetre;
  pHDw->dLoa = pHDe->dLoa * dInchToMetre;
  pHDw->dBwl = pHDe->dBwl * dInchToMetre;
  pHDw->dBoa = pHDe->dBoa * dInchToMetre;
  pHDw->dTc = pHDe->dTc * dInchToMetre;
  pHDw->dT = pHDe->dT * dInchToMetre;
  pHDw->dWettedArea = pHDe->dWettedArea * dSquareFootToSquareMetre;
  pHDw->dAw = pHDe->dAw * dSquareFootToSquareMetre;
  pHDw->dCp = pHDe->dCp;
  pHDw->dLcb = pHDe->dLcb;
  pHDw->dDisplV = pHDe->dDisplV * dCubicFootToCubicMetre;

  const KD *pKDe = pPDe->pKD;
  KD *pKDw = pPDw->pKD;
  pKDw->nKeelId = pKDe->nKeelId;
  pKDw->dMeanChord = pKDe->dMeanChord * dInchToMetre;
  pKDw->dWettedArea = pKDe->dWettedArea * dSquareFootToSquareMetre;
  pKDw->dVolume = pKDe->dVolume * dCubicFootToCubicMetre;
  pKDw->dWeight = pKDe->dWeight;

  const RuD *pRuDe = pPDe->pRuD;
  RuD *pRuDw = pPDw->pRuD;
  pRuDw->nRudderId = pRuDe->nRudderId;
  pRuDw->dMeanChord = pRuDe->dMeanChord * dInchToMetre;
  pRuDw->dWettedArea = pRuDe->dWettedArea * dSquareFootToSquareMetre;
  pRuDw->dVolume = pRuDe->dVolume * dCubicFootToCubicMetre;
}

}  // namespace

void ConvertToMetric(const PD *pPDe, PD *pPDw) {
  CHECK(pPDe != NULL, 30);
  CHECK(pPDw != NULL, 31);

  pPDw->dHeelAngle = pPDe->dHeelAngle;
  pPDw->dWaterDensity = pPDe->dWaterDensity;
  pPDw->dBoatSpeed = pPDe->dBoatSpeed;
  std::memcpy(pPDw->szProjectName, pPDe->szProjectName,
              sizeof pPDw->szProjectName);
  pPDw->nChanged = pPDe->nChanged;
  pPDw->nInputMetric = pPDe->nInputMetric;
  pPDw->nOutputMetric = pPDe->nOutputMetric;

  if (pPDe->nInputMetric == 1) {
    *pPDw->pHD = *pPDe->pHD;
    *pPDw->pKD = *pPDe->pKD;
    *pPDw->pRuD = *pPDe->pRuD;
  } else {
    ConvertSubRecords(pPDe, pPDw);
  }
  // The reader's displacement mass uses the volume held when the density
  // line came: in cubic feet for a file that is not metric, and none at all
  // when [ENVIRONMENT] comes before [HULL_DATA]. The residuary resistance
  // needs the metric product, whatever the file's units and order.
  pPDw->pHD->dDisplMass = pPDw->dWaterDensity * pPDw->pHD->dDisplV;
}
