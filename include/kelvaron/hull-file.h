// Reading a hull's surface from a file: meshes (STL, OBJ, PLY) through the
// mesh library, CAD surfaces (IGES, STEP) through the CAD kernel. The only
// code that touches either library: kelvaron-hull's readers (the library
// kelvaron_hull_files, built when the mesh library is found, reading IGES
// and STEP when the CAD kernel is found too), which the Python module
// links as well, so that both give the same values.
#ifndef KELVARON_HULL_FILE_H_
#define KELVARON_HULL_FILE_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability.h>

#include <cstdint>
#include <string>

namespace kelvaron {

enum class HullFormat { kUnknown, kStl, kObj, kPly, kIges, kStep };

// The format by the file's name, or else by its first bytes.
HullFormat HullFormatOf(const std::string &sName, const std::string &sHead);
const char *pchFormatName(HullFormat nFormat);

// The mesh held in sBytes, in the format nFormat (STL, OBJ, PLY), read by
// the mesh library: false with a message when it is none, or claims more
// than the bytes hold (a PLY list's length too). An OBJ's material files
// are not opened. The library may crash on a hostile file: kelvaron-hull
// and the Python module run this only in kelvaron-hull-read's process,
// through ReadHullFile.
bool ReadMeshBytes(const std::string &sBytes, HullFormat nFormat,
                   HullMesh *pMesh, std::string *psMessage);

// The hull of the IGES or STEP file sName floating as oFloat, read by the
// CAD kernel (run, as ReadMeshBytes, only in kelvaron-hull-read). Its values
// come from the exact surfaces where those close a body below the
// waterline, evaluated twice, the second time to tolerances a hundred
// times finer; else from ever finer tessellations until the printed values
// stay. *pMesh: a tessellation, on which the surface is checked and the
// lines are drawn. *psNote: a ';' line saying how the values were found.
// The file's coordinates are read in the length unit it declares: *pFrame's
// units become that unit, whatever was given (a note says so when they
// differ). With pCurveOptions, *pCurve is the stability curve: on the
// exact surfaces where the values are, else on the finest tessellation;
// the note says which. false with a message when the file is none, or
// this build has no CAD kernel.
bool ReadCadHull(const std::string &sName, HullFormat nFormat,
                 HullFrame *pFrame, const HullFloat &oFloat, HullMesh *pMesh,
                 Hydrostatics *pHull, std::string *psNote,
                 std::string *psMessage,
                 const StabilityOptions *pCurveOptions = nullptr,
                 StabilityCurve *pCurve = nullptr);

// The bytes of the hull file sName, read whole: a regular file only (a
// FIFO, device or folder is refused at once, without waiting), and no
// larger than nLargestHullFile(). false with a message otherwise.
bool ReadHullBytes(const std::string &sName, std::string *psBytes,
                   std::string *psMessage);
// An eighth of the machine's memory: a mesh's triangles, read and then
// welded, take about six times its file's bytes.
std::uint64_t nLargestHullFile();

// How long the reader of a PLY, IGES or STEP file may take, in seconds of
// the clock on the wall; its memory is half the machine's at the most.
struct HullReadLimits {
  double dSeconds = 120.0;
};

// The hull of the file sName, whose bytes are sBytes, floating as oFloat:
// what ReadMeshBytes or ReadCadHull give, and for a mesh its hydrostatics.
// STL and OBJ are read here by the plain reader (mesh-read.h), the page's
// too. PLY, IGES and STEP are read by the libraries in a process of their
// own (the program kelvaron-hull-read beside this one), so that a crash,
// a hang or an exhausted limit there is a message here: "not a readable
// PLY file (...)" with the reason.
// *pFrame: the frame given; for IGES and STEP its units become the file's.
// With pCurveOptions, *pCurve is the hull's stability curve: for IGES and
// STEP computed by the reader on the exact surfaces (ReadCadHull), for a
// mesh ComputeStability's on it.
bool ReadHullFile(const std::string &sName, const std::string &sBytes,
                  HullFormat nFormat, HullFrame *pFrame,
                  const HullFloat &oFloat, HullMesh *pMesh, Hydrostatics *pHull,
                  std::string *psNote, std::string *psMessage,
                  const HullReadLimits &oLimits = HullReadLimits(),
                  const StabilityOptions *pCurveOptions = nullptr,
                  StabilityCurve *pCurve = nullptr);

}  // namespace kelvaron

#endif  // KELVARON_HULL_FILE_H_
