// The apparent wind's trigonometry computed once for every height of one
// state of the yacht: the rig's sails, its induced drag and its windage.
#ifndef KELVARON_WIND_H_
#define KELVARON_WIND_H_

namespace kelvaron {

struct WindFrame {
  double dTws;  // m/s at 10 m
  double dSpeed;
  double dCosTwa, dSinTwa;
  double dCosLeeway, dSinLeeway;
  double dCosHeel;
};
WindFrame WindFrameOf(double dTws, double dTwa, double dSpeed, double dLeeway,
                      double dHeel);

// The wind at one height in the heeled sail plane.
struct EffectiveWind {
  double dSpeed, dAngle;                  // m/s; degrees from the centreline
  double dCos, dSin;                      // of that angle
  double dApparentSpeed, dApparentAngle;  // in the horizontal, from the course
};
// dTwaWind: the true wind at the height.
EffectiveWind EffectiveWindOf(const WindFrame &oFrame, double dTwaWind);

}  // namespace kelvaron

#endif  // KELVARON_WIND_H_
