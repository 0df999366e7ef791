// The ten [HULL_DATA] keys a hull's surface gives, and setting them into a
// project in its units.
#include <kelvaron/hull-data.h>

#include <cstddef>

namespace kelvaron {
namespace {

const struct {
  const char *pchKey;
  double Hydrostatics::*pdValue;
} aoSurfaceKeys[] = {
    {"Lwl", &Hydrostatics::dLwl},
    {"Loa", &Hydrostatics::dLoa},
    {"Bwl", &Hydrostatics::dBwl},
    {"Boa", &Hydrostatics::dBoa},
    {"Tc", &Hydrostatics::dTc},
    {"Aw", &Hydrostatics::dAw},
    {"Cp", &Hydrostatics::dCp},
    {"LCB", &Hydrostatics::dLcb},
    {"DisplV", &Hydrostatics::dDisplV},
    {"WettedArea", &Hydrostatics::dWettedArea},
};
constexpr int nSurfaceKeys = sizeof aoSurfaceKeys / sizeof aoSurfaceKeys[0];

struct KeyTable {
  HullDataKey ao[nSurfaceKeys];
  KeyTable() {
    for (int n = 0; n < nSurfaceKeys; ++n) {
      // Every name is one of the hull section's keys.
      ao[n] = {FindProjectKey(Section::kHull, aoSurfaceKeys[n].pchKey),
               aoSurfaceKeys[n].pdValue};
    }
  }
};

}  // namespace

const HullDataKey *HullDataKeys(int *pnCount) {
  static const KeyTable oTable;
  *pnCount = nSurfaceKeys;
  return oTable.ao;
}

void SetHullData(const Hydrostatics &oHull, Project *pProject) {
  const bool bMetric = pProject->nInputMetric == 1;
  int nKeys = 0;
  const HullDataKey *aoKeys = HullDataKeys(&nKeys);
  for (int n = 0; n < nKeys; ++n) {
    SetRealKey(pProject, *aoKeys[n].pKey,
               dInProjectUnits(oHull.*aoKeys[n].pdValue, aoKeys[n].pKey->nUnit,
                               bMetric));
  }
}

}  // namespace kelvaron
