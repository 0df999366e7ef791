// Hull data check against the validity range of the residuary regression.
#ifndef KELVARON_STAGES_CHK_DATA_H_
#define KELVARON_STAGES_CHK_DATA_H_

#include <cstdint>

#include "stages/project.h"

// Returns 0 when the hull can be computed, else the code of the first
// failed test, after printing its message (if it has one):
//   1..11  a main dimension is not given (1 Lwl, 2 Loa, 3 Bwl, 4 Boa, 5 Tc,
//          6 T, 8 Aw, 11 DisplV)
//   100    Lwl/Bwl outside 2.76 .. 5.0
//   101    Bwl/Tc outside 2.46 .. 19.32
//   102    Lwl/DisplV^(1/3) outside 4.34 .. 8.5
//   200    LCB outside 0 .. -6
//   201    Cp outside 0.52 .. 0.60
//   300    Loa smaller than Lwl (warning)
//   301    Boa smaller than Bwl (warning)
//   302    T not below Tc: no keel; the keel's wetted area is set to 0
//   400    the water density is not given or not positive
// A zero hull wetted area is first computed from the form and stored, and
// the record marked as changed (fatal checks of dCalcWettedArea).
std::int16_t nCheckHullData(PD *pPD);

#endif  // KELVARON_STAGES_CHK_DATA_H_
