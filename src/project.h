// The project record: one sailing yacht (canoe body, keel, rudder) and the
// conditions it sails in. A value of exactly 0 means "not given" throughout.
#ifndef KELVARON_PROJECT_H_
#define KELVARON_PROJECT_H_

#include <cstdint>

// The program's web address, named in the saved project file and the report.
constexpr char szWebAddress[] = "https://kelvaron.example.org/";

// Room for the project name, its terminator included.
constexpr int nProjectNameSize = 40;

// Canoe body. Lengths in m, areas in m2, volumes in m3 in the working record.
struct HD {
  std::int16_t nHullId;
  double dLwl;         // length of the waterline
  double dLoa;         // length over all
  double dBwl;         // beam of the waterline
  double dBoa;         // beam over all
  double dTc;          // draft of the canoe body
  double dT;           // total draft, keel included
  double dWettedArea;  // wetted area of the canoe body; 0: computed
  double dAw;          // waterplane area
  double dCp;          // prismatic coefficient
  double dLcb;         // LCB in % of Lwl from half its length, forward +
  double dDisplV;      // displaced volume of the canoe body
  double dDisplMass;   // displacement mass, kg; never read from the file
};

// Keel. A wetted area of 0 means the yacht has no keel.
struct KD {
  std::int16_t nKeelId;
  double dMeanChord;
  double dWettedArea;
  double dVolume;
  double dWeight;  // carried from file to file, never converted
};

// Rudder. A wetted area of 0 means the yacht has no rudder.
struct RuD {
  std::int16_t nRudderId;
  double dMeanChord;
  double dWettedArea;
  double dVolume;
};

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
struct Project {
  HD oHD{};
  KD oKD{};
  RuD oRuD{};
  PD oPD{};
  Project() {
    oPD.pHD = &oHD;
    oPD.pKD = &oKD;
    oPD.pRuD = &oRuD;
  }
  Project(const Project &) = delete;
  Project &operator=(const Project &) = delete;
};

// Number of Froude numbers in the resistance table: 0.125, 0.150, ... 0.750.
constexpr int nResistanceRows = 26;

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

#endif  // KELVARON_PROJECT_H_
