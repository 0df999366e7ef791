// Meshes through the mesh library, read from bytes already in memory. The
// counts a file claims are held against its size first, so that a short
// file claiming millions of triangles is refused before anything is made
// for them.
//
// STL's layout is told as the page's own reader tells it (mesh-read.h).
// PLY: a text header "ply ... element vertex N ... element face M ...
// end_header", then the elements, one byte at the least for each.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <kelvaron/mesh-read.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "hull-file.h"

namespace kelvaron {
namespace {

bool bStartsWith(const std::string &s, const char *pch) {
  return s.compare(0, std::strlen(pch), pch) == 0;
}

bool bPlyFits(const std::string &sBytes, std::string *psMessage) {
  const std::size_t nEnd = sBytes.find("end_header");
  if (!bStartsWith(sBytes, "ply") || nEnd == std::string::npos) {
    *psMessage = "no PLY header";
    return false;
  }
  std::istringstream oHeader(sBytes.substr(0, nEnd));
  std::string sWord;
  unsigned long long nElements = 0;
  while (oHeader >> sWord) {
    if (sWord != "element") continue;
    std::string sName;
    unsigned long long nCount = 0;
    if (!(oHeader >> sName >> nCount)) {
      *psMessage = "a PLY element without its count";
      return false;
    }
    nElements += std::min<unsigned long long>(nCount, 1ull << 62);
  }
  if (nElements > sBytes.size() - nEnd) {
    *psMessage = "PLY claiming " + std::to_string(nElements) + " elements in " +
                 std::to_string(sBytes.size()) + " bytes";
    return false;
  }
  return true;
}

}  // namespace

bool ReadMeshBytes(const std::string &sBytes, HullFormat nFormat,
                   HullMesh *pMesh, std::string *psMessage) {
  const char *pchHint = "";
  bool bBinary = false;
  switch (nFormat) {
    case HullFormat::kStl:
      if (!StlLayout(sBytes, &bBinary, psMessage)) return false;
      pchHint = "stl";
      break;
    case HullFormat::kObj:
      pchHint = "obj";
      break;
    case HullFormat::kPly:
      if (!bPlyFits(sBytes, psMessage)) return false;
      pchHint = "ply";
      break;
    default:
      *psMessage = "not a mesh format";
      return false;
  }
  Assimp::Importer oImporter;
  // Points and lines are no surface; the rest becomes triangles.
  oImporter.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                               aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const aiScene *pScene = oImporter.ReadFileFromMemory(
      sBytes.data(), sBytes.size(),
      aiProcess_Triangulate | aiProcess_SortByPType, pchHint);
  if (pScene == nullptr) {
    *psMessage = std::string("not a readable ") + pchFormatName(nFormat) +
                 " file (" + oImporter.GetErrorString() + ")";
    return false;
  }
  pMesh->adVertex.clear();
  pMesh->anTriangle.clear();
  for (unsigned m = 0; m < pScene->mNumMeshes; ++m) {
    const aiMesh *pPart = pScene->mMeshes[m];
    const std::uint32_t nFirst =
        static_cast<std::uint32_t>(pMesh->adVertex.size() / 3);
    for (unsigned v = 0; v < pPart->mNumVertices; ++v) {
      const aiVector3D &o = pPart->mVertices[v];
      pMesh->adVertex.insert(pMesh->adVertex.end(), {o.x, o.y, o.z});
    }
    for (unsigned f = 0; f < pPart->mNumFaces; ++f) {
      const aiFace &oFace = pPart->mFaces[f];
      if (oFace.mNumIndices != 3) continue;
      for (int k = 0; k < 3; ++k) {
        pMesh->anTriangle.push_back(nFirst + oFace.mIndices[k]);
      }
    }
  }
  return true;
}

}  // namespace kelvaron
