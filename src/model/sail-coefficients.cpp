// The sails' lift and drag coefficients: the 1980 Hazen set as the
// textbooks reproduce it (Larsson and Eliasson, Principles of Yacht Design;
// Fossati, Aero-Hydrodynamics and the Performance of Sailing Yachts), and
// the one lookup every set goes through.
//
// The Hazen values below are written from those reproductions as this
// program's developer knows them; the mainsail's and the jib's are the
// widely reprinted ones, the spinnaker's least certain.
// examples/hazen.coefficients holds the same set as a file.
#include <kelvaron/sail-coefficients.h>

#include <cmath>

namespace kelvaron {
namespace {

SailCoefficientSet MakeHazenSet() {
  SailCoefficientSet o;
  o.aoTables[static_cast<std::size_t>(SailKind::kMain)] = {
      {0, 7, 9, 12, 28, 60, 90, 120, 150, 180},
      {0.000, 0.862, 1.052, 1.164, 1.347, 1.239, 1.125, 0.861, 0.462, -0.142},
      {0.043, 0.026, 0.023, 0.023, 0.033, 0.113, 0.382, 0.969, 1.316, 1.345}};
  o.aoTables[static_cast<std::size_t>(SailKind::kJib)] = {
      {7, 15, 20, 27, 50, 60, 100, 150, 180},
      {0.000, 1.000, 1.375, 1.450, 1.450, 1.250, 0.400, 0.000, -0.100},
      {0.050, 0.032, 0.031, 0.037, 0.250, 0.350, 0.730, 0.950, 0.900}};
  // The least certain of the three: the angles are Hazen's, the values as
  // recalled and to be held against the printed table.
  o.aoTables[static_cast<std::size_t>(SailKind::kSpinnaker)] = {
      {28, 41, 50, 60, 67, 75, 100, 115, 130, 150, 170, 180},
      {0.000, 1.000, 1.250, 1.400, 1.450, 1.450, 1.250, 1.000, 0.700, 0.350,
       0.080, 0.000},
      {0.050, 0.100, 0.150, 0.200, 0.250, 0.300, 0.600, 0.800, 1.000, 1.100,
       1.150, 1.150}};
  return o;
}

}  // namespace

const SailCoefficientSet &HazenSet() {
  static const SailCoefficientSet oSet = MakeHazenSet();
  return oSet;
}

SailCoefficients CoefficientsOf(const SailCoefficientSet &oSet, SailKind nSail,
                                double dAngle) {
  const CoefficientTable &o = oSet.oOf(nSail);
  const std::size_t nRows = o.adAngle.size();
  // A set that passed its check has at least two rows; an empty one draws
  // nothing rather than reading past its end.
  if (nRows == 0) return {0.0, 0.0};
  const double dA = std::fabs(dAngle);
  if (dA < o.adAngle[0]) return {0.0, o.adDrag[0]};
  for (std::size_t n = 1; n < nRows; ++n) {
    if (dA <= o.adAngle[n]) {
      const double dT =
          (dA - o.adAngle[n - 1]) / (o.adAngle[n] - o.adAngle[n - 1]);
      return {o.adLift[n - 1] + dT * (o.adLift[n] - o.adLift[n - 1]),
              o.adDrag[n - 1] + dT * (o.adDrag[n] - o.adDrag[n - 1])};
    }
  }
  return {o.adLift[nRows - 1], o.adDrag[nRows - 1]};
}

SailCoefficients HazenCoefficients(SailKind nSail, double dAngle) {
  return CoefficientsOf(HazenSet(), nSail, dAngle);
}

}  // namespace kelvaron
