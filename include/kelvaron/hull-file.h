// Reading a hull's surface from a file: meshes (STL, OBJ, PLY) through the
// mesh library, CAD surfaces (IGES, STEP) through the CAD kernel. The only
// code that touches either library: kelvaron-hull's readers (the library
// kelvaron_hull_files, built when the mesh library is found, reading IGES
// and STEP when the CAD kernel is found too), which the Python module
// links as well, so that both give the same values.
#ifndef KELVARON_HULL_FILE_H_
#define KELVARON_HULL_FILE_H_

#include <kelvaron/hydrostatics.h>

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

// The hull of the IGES or STEP file sName floating as oFloat. Its values
// come from the exact surfaces where those close a body below the
// waterline, evaluated twice, the second time to tolerances a hundred
// times finer; else from ever finer tessellations until the printed values
// stay. *pMesh: a tessellation, on which the surface is checked and the
// lines are drawn. *psNote: a ';' line saying how the values were found.
// false with a message when the file is none, or this build has no CAD
// kernel.
bool ReadCadHull(const std::string &sName, HullFormat nFormat,
                 const HullFrame &oFrame, const HullFloat &oFloat,
                 HullMesh *pMesh, Hydrostatics *pHull, std::string *psNote,
                 std::string *psMessage);

}  // namespace kelvaron

#endif  // KELVARON_HULL_FILE_H_
