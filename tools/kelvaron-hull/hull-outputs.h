// The files kelvaron-hull writes, held apart from each other and from the
// hull file it reads.
#ifndef KELVARON_TOOLS_HULL_OUTPUTS_H_
#define KELVARON_TOOLS_HULL_OUTPUTS_H_

#include <string>

namespace kelvaron {

// The backup of a project: its name with ".bak" for its extension.
std::string BackupOf(const std::string &sProject);

// Why the outputs cannot be written as named (empty when they can): the
// project (sInto) or the drawing (sSvg) is the hull file, the project's
// backup is the project, the hull file or the drawing, or the drawing is
// the project. An empty name is no output.
std::string OutputsClash(const std::string &sHull, const std::string &sInto,
                         const std::string &sSvg);

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_HULL_OUTPUTS_H_
