// Meshes through the mesh library, read from bytes already in memory. The
// counts a file claims are held against its size first, so that a short
// file claiming millions of triangles is refused before anything is made
// for them.
//
// Binary STL: 80 bytes of header, a 32-bit little-endian triangle count,
// then 50 bytes a triangle (normal, three corners, 16-bit attribute).
// PLY: a text header "ply ... element vertex N ... element face M ...
// end_header", then the elements, one byte at the least for each.
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "hull-file.h"

namespace kelvaron {
namespace {

constexpr std::size_t nStlHeader = 84;
constexpr std::size_t nStlTriangle = 50;

std::string sLower(std::string s) {
  for (char &ch : s) {
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return s;
}

bool bStartsWith(const std::string &s, const char *pch) {
  return s.compare(0, std::strlen(pch), pch) == 0;
}

// Binary when the count fits the size exactly, or the text does not begin
// as ASCII STL does; then the count must fit.
bool bStlFits(const std::string &sBytes, bool *pbBinary,
              std::string *psMessage) {
  std::uint32_t nCount = 0;
  if (sBytes.size() >= nStlHeader) {
    const auto *pb = reinterpret_cast<const unsigned char *>(sBytes.data());
    nCount = std::uint32_t{pb[80]} | std::uint32_t{pb[81]} << 8 |
             std::uint32_t{pb[82]} << 16 | std::uint32_t{pb[83]} << 24;
  }
  const std::uint64_t nWant = nStlHeader + std::uint64_t{nCount} * nStlTriangle;
  const bool bText = bStartsWith(sLower(sBytes.substr(0, 5)), "solid") &&
                     sBytes.find("facet", 5) != std::string::npos;
  *pbBinary = sBytes.size() >= nStlHeader && (nWant == sBytes.size() || !bText);
  if (*pbBinary && nWant > sBytes.size()) {
    *psMessage = "binary STL claiming " + std::to_string(nCount) +
                 " triangles (" + std::to_string(nWant) + " bytes) in " +
                 std::to_string(sBytes.size()) + " bytes";
    return false;
  }
  if (!*pbBinary && !bText) {
    *psMessage = "neither binary nor ASCII STL";
    return false;
  }
  return true;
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

HullFormat HullFormatOf(const std::string &sName, const std::string &sHead) {
  const std::size_t nDot = sName.rfind('.');
  const std::string sExt =
      nDot == std::string::npos ? "" : sLower(sName.substr(nDot + 1));
  if (sExt == "stl") return HullFormat::kStl;
  if (sExt == "obj") return HullFormat::kObj;
  if (sExt == "ply") return HullFormat::kPly;
  if (sExt == "igs" || sExt == "iges") return HullFormat::kIges;
  if (sExt == "stp" || sExt == "step") return HullFormat::kStep;
  if (bStartsWith(sHead, "ISO-10303-21")) return HullFormat::kStep;
  if (bStartsWith(sHead, "ply")) return HullFormat::kPly;
  if (bStartsWith(sLower(sHead), "solid")) return HullFormat::kStl;
  // IGES: 80-column records, the start section marked S in column 73.
  if (sHead.size() >= 80 && sHead[72] == 'S') return HullFormat::kIges;
  return HullFormat::kUnknown;
}

const char *pchFormatName(HullFormat nFormat) {
  static const char *const apch[] = {"unknown", "STL",  "OBJ",
                                     "PLY",     "IGES", "STEP"};
  return apch[static_cast<int>(nFormat)];
}

bool ReadMeshBytes(const std::string &sBytes, HullFormat nFormat,
                   HullMesh *pMesh, std::string *psMessage) {
  const char *pchHint = "";
  bool bBinary = false;
  switch (nFormat) {
    case HullFormat::kStl:
      if (!bStlFits(sBytes, &bBinary, psMessage)) return false;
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
