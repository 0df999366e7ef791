// The project record of the stage functions: one sailing yacht (canoe body,
// keel, rudder) and the conditions it sails in, with its sub-records reached
// through references. A value of exactly 0 means "not given" throughout.
#ifndef KELVARON_PROJECT_H_
#define KELVARON_PROJECT_H_

#include <kelvaron/kelvaron.h>

#include <cstdint>

using kelvaron::HD;
using kelvaron::KD;
using kelvaron::RuD;
using kelvaron::szWebAddress;

constexpr int nProjectNameSize = kelvaron::nProjectNameSize;
constexpr int nResistanceRows = kelvaron::nResistanceRows;

// Project data. The sub-records are owned by whoever created the PD and live
// as long as it does; stages reach them only through these references.
struct PD {
  HD *pHD;
  KD *pKD;
  RuD *pRuD;
  double dHeelAngle;     // degrees
  double dWaterDensity;  // kg/m3
  double dBoatSpeed;     // the optimizer's Froude number, not a speed
  char szProjectName[nProjectNameSize];
  std::int16_t nChanged;      // 1: the program changed or completed the data
  std::int16_t nInputMetric;  // 1: the file gives metric values
  std::int16_t nOutputMetric;
};

// One project record together with the sub-records it owns, wired up.
// Not copyable, since the PD points into it.
struct ProjectRecord {
  HD oHD{};
  KD oKD{};
  RuD oRuD{};
  PD oPD{};
  ProjectRecord() {
    oPD.pHD = &oHD;
    oPD.pKD = &oKD;
    oPD.pRuD = &oRuD;
  }
  ProjectRecord(const ProjectRecord &) = delete;
  ProjectRecord &operator=(const ProjectRecord &) = delete;
};

// Resistance data at one Froude number, forces in newtons. The total is the
// sum of the six, formed when a row is written.
struct RD {
  double dHullFriction;
  double dKeelFriction;
  double dRudderFriction;
  double dHeeling;
  double dResiduary;
  double dRoughness;  // 0.1 x (hull + keel + rudder friction)
};

// Gives a record its start values: every number and identifier 0, name
// "Unnamed". pPD's sub-record references must already be set.
void InitProject(PD *pPD);

// The model's value of a record, and a value stored back into one.
kelvaron::Project ProjectOf(const PD &oPD);
void StoreProject(const kelvaron::Project &oProject, PD *pPD);

#endif  // KELVARON_PROJECT_H_
