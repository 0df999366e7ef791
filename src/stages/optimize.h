// Search of prismatic coefficient and LCB position for the least resistance.
#ifndef KELVARON_STAGES_OPTIMIZE_H_
#define KELVARON_STAGES_OPTIMIZE_H_

#include "stages/project.h"

// Computes the total resistance of the working record pPD at the Froude
// number of its dBoatSpeed (taken to the 0.025 step at or below it) over
// Cp 0.52 .. 0.60 by LCB 0 .. -6 % Lwl, writes the grid to "optimum.prn"
// (skipped silently when it cannot be created) and prints the lowest total
// with its Cp and LCB. With no total at or below 99999999999.9 N (every
// total nan or infinite) the report names the first grid point with that
// value; the console program's run adds a line saying no
// optimum was found and ends with status 2, but this stage has no status to
// go with such a line and prints the report alone. The hull's dCp, dLcb and
// dWettedArea come back as they were; a negative heel angle comes back
// positive.
// Precondition: the hull's wetted area is given or completed (non-zero).
// Fatal checks: "pPD != NULL", and those of the Froude-to-speed conversion
// (no BoatSpeed) and the residuary resistance (Froude number off its range).
void Optimize(PD *pPD);

#endif  // KELVARON_STAGES_OPTIMIZE_H_
