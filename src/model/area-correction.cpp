// Ratio of the formula's wetted area to the hull's given one.
#include "model/area-correction.h"

#include "model/wetted-area.h"

namespace kelvaron {
double dAreaCorrection(const HD &oHD) {
  return dFormWettedArea(oHD) / oHD.dWettedArea;
}
}  // namespace kelvaron
