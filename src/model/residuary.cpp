// Residuary resistance of the canoe body after the polynomial regression of
// the Delft Systematic Yacht Hull Series: one row of coefficients per Froude
// number on the 0.025 grid. The regression gives S, the residuary resistance
// per unit displacement weight times 1000.
//
//   Fn 0.125 .. 0.450, adResiduLow, with lambda = Lwl / DisplV^(1/3):
//     S = a0 + a1 Cp + a2 LCB + a3 Bwl/Tc + a4 lambda + a5 Cp^2
//         + a6 Cp lambda + a7 LCB^2 + a8 lambda^2 + a9 lambda^3
//   Fn 0.475 .. 0.750, adResiduHigh, with beta = Lwl/Bwl and
//   alpha = Aw / DisplV^(2/3):
//     S = c0 + c1 beta + c2 alpha + c3 LCB + c4 beta^2 + c5 beta^2 alpha^3
#include "model/residuary.h"

#include <cmath>

#include "model/check.h"
#include "model/format-number.h"
#include "model/froude-number.h"

namespace kelvaron {
namespace {

// Row 0 of each table is the grid point 5 x 0.025 = 0.125 and
// 19 x 0.025 = 0.475.
constexpr int nLowFirstStep = 5;
constexpr int nHighFirstStep = 19;
// The split lies between the grid points, so that 0.4500000000000001 built
// up by addition still takes the lower table.
constexpr double dTableSplit = 0.451;

static const double adResiduLow[14][10] = {
    {-6.735654, 38.36831, -0.008193, 0.055234, -1.997242, -38.86081, 0.956591,
     -0.002171, 0.272895, -0.017516},
    {-0.38287, 38.1729, 0.007243, 0.026644, -5.295332, -39.55032, 1.219563,
     0.000052, 0.824568, -0.047842},
    {-1.503526, 24.40803, 0.0122, 0.067221, -2.448582, -31.9137, 2.216098,
     0.000074, 0.244345, -0.015887},
    {11.29218, -14.51947, 0.047182, 0.085176, -2.673016, -11.41819, 5.654065,
     0.007021, -0.094934, 0.006325},
    {22.17867, -49.16784, 0.085998, 0.150725, -2.878684, 7.167049, 8.600272,
     0.012981, -0.327085, 0.018271},
    {25.90867, -74.75668, 0.153521, 0.188568, -0.889467, 24.12137, 10.48516,
     0.025348, -0.85494, 0.048449},
    {40.97559, -114.2855, 0.207226, 0.250827, -3.072662, 53.0157, 13.02177,
     0.035934, -0.715457, 0.039874},
    {45.83759, -184.7646, 0.357031, 0.338343, 3.871658, 132.2568, 10.86054,
     0.066809, -1.719215, 0.095977},
    {89.20382, -393.0127, 0.617466, 0.460472, 11.54327, 331.1197, 8.598136,
     0.104073, -2.815203, 0.15596},
    {212.6788, -801.7908, 1.087307, 0.538938, 10.80273, 667.6445, 12.39815,
     0.166473, -3.026131, 0.165055},
    {336.2354, -1085.134, 1.644191, 0.532702, -1.224173, 831.1445, 26.18321,
     0.238795, -2.45047, 0.139154},
    {566.5476, -1609.632, 2.01609, 0.265722, -29.24412, 1154.091, 51.46175,
     0.288046, -0.178354, 0.018446},
    {743.4107, -1708.263, 2.435809, 0.013553, -81.16189, 937.4014, 115.6006,
     0.365071, 1.838967, -0.062023},
    {1200.62, -2751.715, 3.208577, 0.25492, -132.0424, 1489.269, 196.3406,
     0.528225, 1.379102, 0.013577},
};

static const double adResiduHigh[12][6] = {
    {180.1004, -31.50257, -7.451141, 2.195042, 2.689623, 0.00648},
    {243.9994, -44.52551, -11.15456, 2.179046, 3.857403, 0.009676},
    {282.9873, -51.51953, -12.9731, 2.274505, 4.343662, 0.011066},
    {313.4109, -56.58257, -14.41978, 2.326117, 4.690432, 0.012147},
    {337.0038, -59.19029, -16.06975, 2.419156, 4.766793, 0.014147},
    {356.4572, -62.85395, -16.85112, 2.437056, 5.078768, 0.01498},
    {324.7357, -51.31252, -15.34595, 2.334146, 3.855368, 0.013695},
    {301.1268, -39.79631, -15.02299, 2.059657, 2.545676, 0.013588},
    {292.0571, -31.85303, -15.58548, 1.847926, 1.569917, 0.014014},
    {284.4641, -25.14558, -16.15423, 1.703981, 0.817912, 0.014575},
    {256.6367, -19.31922, -13.0845, 2.152824, 0.348305, 0.011343},
    {304.1803, -30.11512, -15.85429, 2.863173, 1.524379, 0.014031},
};

// The row of dFn in a table whose row 0 is nFirstStep grid steps, clamped to
// the table (only a Froude number between 0.451 and the first upper grid
// point falls outside; it takes the first upper row).
int nTableRow(double dFn, int nFirstStep, int nRows) {
  int nRow = nRoundToShort(dFn / dFroudeStep) - nFirstStep;
  if (nRow < 0) return 0;
  if (nRow >= nRows) return nRows - 1;
  return nRow;
}

}  // namespace

std::int16_t nRoundToShort(double dValue) {
  // The five-digit rule without writing the digits out; the same result as
  // reading them from "%.4e" for every double.
  return nRoundToShortFast(dValue);
}

double dOptimizerFroude(double dBoatSpeed) {
  return dFroudeStep * nRoundToShort(dBoatSpeed / dFroudeStep);
}

ResiduaryForm PrepareResiduary(const HD &oHD) {
  ResiduaryForm oForm =
      PrepareLowerResiduary(oHD, oHD.dLwl / std::pow(oHD.dDisplV, 1.0 / 3.0));
  SetUpperResiduary(&oForm, oHD);
  return oForm;
}

ResiduaryForm PrepareLowerResiduary(const HD &oHD, double dLambda) {
  ResiduaryForm oForm;
  oForm.dB = oHD.dBwl;
  oForm.dTc = oHD.dTc;
  oForm.dMass = oHD.dDisplMass;
  SetResiduaryCp(&oForm, oHD.dCp);
  SetResiduaryLcb(&oForm, oHD.dLcb);
  oForm.dLambda = dLambda;
  oForm.dLambda2 = std::pow(oForm.dLambda, 2.0);
  oForm.dLambda3 = std::pow(oForm.dLambda, 3.0);
  // Not prepared: a row of the upper table would show "nan".
  oForm.dBeta = oForm.dBeta2 = oForm.dAlpha = oForm.dAlpha3 = NAN;
  return oForm;
}

void SetUpperResiduary(ResiduaryForm *pForm, const HD &oHD) {
  pForm->dBeta = oHD.dLwl / oHD.dBwl;
  pForm->dBeta2 = std::pow(pForm->dBeta, 2.0);
  pForm->dAlpha = oHD.dAw / std::pow(oHD.dDisplV, 2.0 / 3.0);
  pForm->dAlpha3 = std::pow(pForm->dAlpha, 3.0);
}

void SetResiduaryCp(ResiduaryForm *pForm, double dCp) {
  pForm->dCp = dCp;
  pForm->dCp2 = std::pow(dCp, 2.0);
}

void SetResiduaryLcb(ResiduaryForm *pForm, double dLcb) {
  pForm->dLcb = dLcb;
  pForm->dLcb2 = std::pow(dLcb, 2.0);
}

int nResiduaryRow(double dFn) {
  CHECK(dFn <= 0.751, oCheckResiduaryHigh);
  CHECK(dFn >= 0.125, oCheckResiduaryLow);
  if (dFn <= dTableSplit) return nTableRow(dFn, nLowFirstStep, 14);
  return 14 + nTableRow(dFn, nHighFirstStep, 12);
}

double dResiduaryAt(const ResiduaryForm &oForm, int nRow) {
  // Each term as the regression is written, summed from the left.
  double dS = 0.0;
  if (nRow < 14) {
    const double *pdA = adResiduLow[nRow];
    dS = pdA[0] + pdA[1] * oForm.dCp + pdA[2] * oForm.dLcb +
         pdA[3] * oForm.dB / oForm.dTc + pdA[4] * oForm.dLambda +
         pdA[5] * oForm.dCp2 + pdA[6] * oForm.dCp * oForm.dLambda +
         pdA[7] * oForm.dLcb2 + pdA[8] * oForm.dLambda2 +
         pdA[9] * oForm.dLambda3;
  } else {
    const double *pdC = adResiduHigh[nRow - 14];
    dS = pdC[0] + pdC[1] * oForm.dBeta + pdC[2] * oForm.dAlpha +
         pdC[3] * oForm.dLcb + pdC[4] * oForm.dBeta2 +
         pdC[5] * oForm.dBeta2 * oForm.dAlpha3;
  }
  return dGravity * dS * oForm.dMass / 1000.0;
}

void ResiduaryRows(const ResiduaryForm &oForm, int nFrom, int nTo,
                   double *pdRows) {
  for (int nRow = nFrom; nRow <= nTo; ++nRow) {
    pdRows[nRow - nFrom] = dResiduaryAt(oForm, nRow);
  }
}

double dResiduary(const HD &oHD, double dFn) {
  const int nRow = nResiduaryRow(dFn);
  return dResiduaryAt(PrepareResiduary(oHD), nRow);
}

}  // namespace kelvaron
