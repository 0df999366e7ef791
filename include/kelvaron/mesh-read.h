// STL and OBJ read without the mesh library, for the page, which cannot
// have it. Bounded by the bytes given: a count the file claims is held
// against its size before anything is made for it. Its library,
// kelvaron_mesh_read, is kelvaron-hull's and is not installed, nor is this
// header (nor <kelvaron/hull-file.h>, whose HullFormat it takes).
#ifndef KELVARON_MESH_READ_H_
#define KELVARON_MESH_READ_H_

#include <kelvaron/hull-file.h>
#include <kelvaron/hydrostatics.h>

#include <string>

namespace kelvaron {

// How STL bytes are laid out: binary when the triangle count fits the size
// exactly, or the text does not begin as ASCII STL does. false with a
// message when a binary file claims more triangles than it holds, or the
// bytes are neither. Both readers of STL decide by it.
bool StlLayout(const std::string &sBytes, bool *pbBinary,
               std::string *psMessage);

// The mesh held in sBytes, STL (binary or ASCII) or OBJ, the coordinates
// in single precision, as the mesh library gives them: every triangle with
// its own three vertices, but for binary STL, whose corners of the very
// same bits are one vertex (the same triangles, in a sixth of the memory).
// OBJ polygons are split into fans; points and lines are left out. false with a
// message (naming the line of a text file) when the bytes hold no triangle or
// are not such a file.
bool ReadPlainMesh(const std::string &sBytes, HullFormat nFormat,
                   HullMesh *pMesh, std::string *psMessage);

}  // namespace kelvaron

#endif  // KELVARON_MESH_READ_H_
