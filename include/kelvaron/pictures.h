// The pictures of a run's results as self-contained SVG documents, drawn
// from the model's values exactly as kelvaron-plot draws them from the files
// a run writes: the drag picture (resistance components against boat speed)
// and the optimum's map (total resistance over Cp and LCB), with the marks
// of the design in both. A front end that shows a project's pictures (the
// page) draws them through these. Their library, kelvaron_plot, is
// kelvaron-plot's and is not installed, nor is this header.
//
//   const DesignMarks oMarks = MarksOf(oPlan.oDesign);
//   const std::string sSvg = sDragSvgOf(*oPlan.oTable, sName, oMarks,
//                                       BandOf(oPlan.oMetric));
#ifndef KELVARON_PICTURES_H_
#define KELVARON_PICTURES_H_

#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>

#include <optional>
#include <string>
#include <vector>

namespace svg {

// sText as XML character data or attribute value. The bytes are read as
// UTF-8 the way a browser reads a page: each sequence that is not UTF-8 (a
// stray byte such as 0xFF or a Latin-1 letter, a character cut short, an
// overlong form, a surrogate) becomes one U+FFFD, the longest start of a
// valid sequence counting as one. Characters XML 1.0 does not allow (the
// control characters other than tab, line feed and carriage return, U+FFFE
// and U+FFFF) become U+FFFD too; & < > " ' become entities.
std::string sEscape(const std::string &sText);

}  // namespace svg

// The residuary regression's lower table, Fn 0.125 to 0.450, is the range it
// was validated in; the drag picture shades the Froude numbers above it.
inline constexpr double dValidatedFroude = 0.45;

// What the optimizer makes of the design, when it is known: its Froude
// number (BoatSpeed taken to the 0.025 step), the speed there and the
// design's own total there; and the design at BoatSpeed's own Froude number,
// between the rows, which the drag picture marks.
struct DesignMarks {
  bool bKnown = false;
  double dFroude = 0.0;
  double dKnots = 0.0;
  double dTotal = 0.0;  // N, kelvaron::ResistanceAt at dFroude
  // Known when BoatSpeed lies in the model's range; otherwise the drag
  // picture marks the optimizer's Froude number.
  bool bExact = false;
  kelvaron::SpeedPoint oExact{};  // kelvaron::SpeedPointAtFroude(BoatSpeed)
};

// The yacht whose residuary resistance is trusted as far as the towing tank
// says: kelvaron::MeasuredResiduaryError turns the regression's RMS
// difference of S into newtons with its displacement, so the band is known
// only when that is (a positive dDisplMass).
struct MeasuredBand {
  bool bKnown = false;
  kelvaron::Project oMetric;
};

// One more design whose total resistance the drag picture draws over the
// first's, in a colour of its own, named in the legend.
struct DragVariant {
  std::string sName;  // as read: escaped where it is drawn
  std::vector<kelvaron::ResistanceRow> aoRows;  // its drag.prn
  // Its metric record that passed the hull check: the curve is the model's;
  // without it straight lines between aoRows.
  std::optional<kelvaron::Project> oModel;
};

// How the drag picture is drawn.
struct DragOptions {
  // By default the resistance axis fits the speeds a yacht sails at: up to
  // Fn dValidatedFroude, or dFittedMargin beyond the design's own Froude
  // number when that is higher; the speed axis goes dFittedMargin further,
  // so that the edge of that range shows, the curves leaving the picture's
  // top there. bFull draws every row of the table, to Fn 0.750, whole.
  bool bFull = false;
  // The metric record that passed the hull check and gave the rows: the
  // components, the total, the power and the band are drawn from the
  // continuous model, sampled every 1/nSamplesPerRow of a row, with the rows
  // as marks (id="rows"). Without it they are straight lines between the
  // rows, and the legend says so.
  std::optional<kelvaron::Project> oModel;
  // Totals of other designs over the first's (class="variant"), and the
  // first's name for the legend beside theirs.
  std::vector<DragVariant> aoVariants;
  std::string sName;
};
inline constexpr double dFittedMargin = 0.025;  // one row
inline constexpr int nSamplesPerRow = 8;

// Where the design's own form lies, when it is known.
struct DesignPoint {
  bool bKnown;
  double dCp;
  double dLcb;
};

// The titles of both pictures for a project name; an empty name is left
// out.
std::string sDragTitle(const std::string &sName);
std::string sOptimumTitle(const std::string &sName);

// The metric record that passed the hull check, from a record as read (the
// saved project of a run); none when the check or the conversion fails.
std::optional<kelvaron::Project> CheckedModelOf(
    const kelvaron::Project &oAsRead);
// The same from the model's run of the design.
std::optional<kelvaron::Project> CheckedModelOf(
    const kelvaron::DesignRun &oRun);

// The design's own form from a record as read: known when Cp is given.
DesignPoint DesignOf(const kelvaron::Project &oAsRead);
// The marks for a metric record that passed the hull check and its grid;
// unknown when the design's resistance cannot be computed.
DesignMarks MarksOf(const kelvaron::Project &oMetric,
                    const kelvaron::OptimumGrid &oGrid);
// The marks of the model's figures of the design.
DesignMarks MarksOf(const kelvaron::DesignFigures &oFigures);
// The marks of the model's run of the design; unknown when it did not get
// to the figures.
DesignMarks MarksOf(const kelvaron::DesignRun &oRun);
// The same from a record as read (the saved project of a run): the model's
// run of its metric record.
DesignMarks MarksOf(const kelvaron::Project &oAsRead);
// The band for a metric record (the saved project through
// kelvaron::ToMetric, or the page's working record).
MeasuredBand BandOf(const kelvaron::Project &oMetric);

// Both pictures of a project from the model's values, exactly as
// kelvaron-plot draws them from the files a run writes for it: the values
// are taken at the files' precision. sName is the project name as read.
std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks);
std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks,
                       const MeasuredBand &oBand);
// The same drawn as oOptions say: kelvaron-plot, with the saved project,
// draws as oOptions.oModel set to the record that gave oTable.
std::string sDragSvgOf(const kelvaron::ResistanceTable &oTable,
                       const std::string &sName, const DesignMarks &oMarks,
                       const MeasuredBand &oBand, const DragOptions &oOptions);
std::string sOptimumSvgOf(const kelvaron::OptimumGrid &oGrid,
                          const DesignPoint &oDesign, const std::string &sName,
                          const DesignMarks &oMarks);

// The speed polar: boat speed (radial, knots) against true wind angle (0
// up, 180 down, to starboard) for each wind speed, one colour each; the
// beat and run optima marked (a dot and a square); the band of each boat
// speed from the residuary resistance's measured RMS shaded around its
// curve. A reference polar (a published one) may be drawn over it, dashed,
// in the colours of its wind speeds, its optima hollow.
struct PolarPictureOptions {
  std::string sName = "Kelvaron";  // the polar's own in the legend
  // The reference's points: its angles with their speeds, its beat and
  // run; the same wind speeds as the polar's take the same colours.
  std::optional<kelvaron::Polar> oReference;
  std::string sReferenceName;           // as read: escaped where it is drawn
  bool bWindInMetresPerSecond = false;  // the legend's wind speeds
  // Tall rather than wide: the polar as it is, the legend under it, 420 px
  // across, so that a phone's column (the page's) shows its text at a size
  // that can be read.
  bool bNarrow = false;
  // An extrapolated polar's quantities outside the resistance model's
  // range (PolarRun's sOutside, "; " between them), said under the
  // legend a quantity a line; empty within it.
  std::string sOutside;
};
// "Speed polar of NAME"; an empty name is left out.
std::string sPolarTitle(const std::string &sName);
std::string sPolarSvgOf(const kelvaron::Polar &oPolar,
                        const std::string &sTitle,
                        const PolarPictureOptions &oOptions);

#endif  // KELVARON_PICTURES_H_
