// The canoe body's values from its surface as a project takes them: the
// ten keys of [HULL_DATA] a hull's surface gives, each with the value of
// the hydrostatics it holds, converted to the project's units. What
// kelvaron-hull --into writes into a file and what a front end sets into a
// project record follow this one rule.
//
//   kelvaron::Project oProject = kelvaron::ParseProject(sText);
//   kelvaron::SetHullData(oHull, &oProject);  // inches for an imperial file
#ifndef KELVARON_HULL_DATA_H_
#define KELVARON_HULL_DATA_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/project-keys.h>

namespace kelvaron {

// One key: the project's own (its name and what it measures) and the
// hydrostatic value it takes, in m, m2, m3 or as a ratio.
struct HullDataKey {
  const ProjectKey *pKey;
  double Hydrostatics::*pdValue;
};

// Lwl, Loa, Bwl, Boa, Tc, Aw, Cp, LCB, DisplV, WettedArea: the order in
// which [HULL_DATA] is written from a surface; *pnCount is set to 10.
const HullDataKey *HullDataKeys(int *pnCount);

// The ten keys of *pProject set to oHull's values in the project's input
// units (nInputMetric 1: metric); every other value kept.
void SetHullData(const Hydrostatics &oHull, Project *pProject);

}  // namespace kelvaron

#endif  // KELVARON_HULL_DATA_H_
