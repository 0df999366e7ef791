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
// The course's part of a frame (true wind and angle), fixed for a solve.
WindFrame CourseFrameOf(double dTws, double dTwa);
// The frame of the yacht at dSpeed, dLeeway and a heel of cosine dCosHeel
// on oCourse's course.
WindFrame WindFrameAt(const WindFrame &oCourse, double dSpeed, double dLeeway,
                      double dCosHeel);
// cos(dDegrees), one rounding of the angle for sails and hull alike.
double dCosDegrees(double dDegrees);

// The wind at one height in the heeled sail plane.
struct EffectiveWind {
  double dAlong, dAcross;  // m/s, along the centreline and across it
  double dSpeed;           // m/s
  double dCos, dSin;       // of its angle from the centreline
};
// dTwaWind: the true wind at the height.
EffectiveWind EffectiveWindOf(const WindFrame &oFrame, double dTwaWind);
// Its angle from the centreline, degrees.
double dEffectiveAngle(const EffectiveWind &oWind);

}  // namespace kelvaron

#endif  // KELVARON_WIND_H_
