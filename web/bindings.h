// What the page's bindings share: the parts of one answer that more than
// one of them writes.
#ifndef KELVARON_WEB_BINDINGS_H_
#define KELVARON_WEB_BINDINGS_H_

#include <kelvaron/kelvaron.h>

#include <string>

#include "json.h"

namespace kelvaron_web {

// The record's values in the order of the model's keys: the name as text,
// the unit switches and identifiers as integers, the rest as reals.
void AppendValues(std::string *psOut, const kelvaron::Project &oProject);

// The diagnosis of a project file, its lists capped for the page.
void AppendDiagnosis(std::string *psOut, const kelvaron::Diagnosis &oD);

// The resistance of a metric record at a speed in knots (bKnots) or at a
// Froude number, as kelvaron_speed_point gives it.
std::string sSpeedPointJson(const kelvaron::Project &oMetric, double dValue,
                            bool bKnots);

}  // namespace kelvaron_web

#endif  // KELVARON_WEB_BINDINGS_H_
