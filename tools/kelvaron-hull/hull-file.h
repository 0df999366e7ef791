// Reading a hull's surface from a file: meshes (STL, OBJ, PLY) through the
// mesh library, CAD surfaces (IGES, STEP) through the CAD kernel,
// tessellated. The only code that touches either library.
#ifndef KELVARON_TOOLS_HULL_FILE_H_
#define KELVARON_TOOLS_HULL_FILE_H_

#include <kelvaron/hydrostatics.h>

#include <functional>
#include <string>

namespace kelvaron {

enum class HullFormat { kUnknown, kStl, kObj, kPly, kIges, kStep };

// The format by the file's name, or else by its first bytes.
HullFormat HullFormatOf(const std::string &sName, const std::string &sHead);
const char *pchFormatName(HullFormat nFormat);

// The mesh held in sBytes, in the format nFormat (STL, OBJ, PLY). false
// with a message when it is none, or claims more than the bytes hold.
bool ReadMeshBytes(const std::string &sBytes, HullFormat nFormat,
                   HullMesh *pMesh, std::string *psMessage);

// The surfaces of the IGES or STEP file sName, tessellated ever finer
// (the chord's distance from the surface from a thousandth of the shape's
// size, a quarter of it each time, the angle between neighbours halved
// down to 0.02 rad) until
// fnEnough takes the mesh or after nMostSteps. false with a message when
// the file is none, or this build has no CAD kernel.
bool ReadCadFile(const std::string &sName, HullFormat nFormat,
                 const std::function<bool(const HullMesh &)> &fnEnough,
                 int nMostSteps, HullMesh *pMesh, std::string *psMessage);

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_HULL_FILE_H_
