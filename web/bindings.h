// What the page's bindings share: the parts of one answer that more than
// one of them writes.
#ifndef KELVARON_WEB_BINDINGS_H_
#define KELVARON_WEB_BINDINGS_H_

#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>

#include <string>

#include "json.h"

namespace kelvaron_web {

// The record's values in the order of the model's keys: the name as text,
// the unit switches and identifiers as integers, the rest as reals.
void AppendValues(std::string *psOut, const kelvaron::Project &oProject);

// The diagnosis of a project file, its lists capped for the page.
void AppendDiagnosis(std::string *psOut, const kelvaron::Diagnosis &oD);

// The design at a speed as the model gives it (kelvaron::DesignAtSpeed),
// as JSON: "froude", the Froude number the model takes for the speed (the
// point's own once it is computed), then "point" or the model's "refusal".
std::string sDesignSpeedJson(const kelvaron::DesignSpeed &oAt);

}  // namespace kelvaron_web

#endif  // KELVARON_WEB_BINDINGS_H_
