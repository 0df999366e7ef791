// Designs side by side: each one's total resistance and effective power at
// a few boat speeds, and its difference from the first.
#ifndef KELVARON_PLOT_COMPARE_H_
#define KELVARON_PLOT_COMPARE_H_

#include <string>
#include <vector>

#include "svg-plot.h"

// A design's figures at one speed.
struct ComparedValue {
  bool bKnown = false;      // false outside its model's range or its rows
  bool bFromModel = false;  // false: on the straight line between two rows
  double dTotal = 0.0;      // N
  double dPowerKw = 0.0;    // effective power, total x speed
};

// At dKnots: kelvaron::ResistanceAtSpeed of the design's model when it has
// one; otherwise the straight line between the two rows around that speed.
ComparedValue ValueAt(const DragVariant &oDesign, double dKnots);

// The speeds of the comparison, ascending, each once: the design speed and
// adMore, or without them one knot below and one above it. Speeds that are
// not positive numbers are left out.
std::vector<double> ComparisonSpeeds(double dDesignKnots,
                                     const std::vector<double> &adMore);

// A text table of every design at every speed, the first design being the
// one the others are measured against:
//   Speed (kn)  Design              Total (N)  Power (kW)  Difference (N)  (%)
// Bytes 0x00 to 0x1F and 0x7F of a name show as \xHH, so that a name cannot
// drive the terminal. A figure that is not known is "-"; one from the rows,
// not the model, ends with "*", explained below the table.
std::string sComparisonTable(const std::vector<DragVariant> &aoDesigns,
                             const std::vector<double> &adKnots);

#endif  // KELVARON_PLOT_COMPARE_H_
