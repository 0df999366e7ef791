// Meshes through the mesh library, read from bytes already in memory. The
// counts a file claims are held against its size first, so that a short
// file claiming millions of triangles is refused before anything is made
// for them.
//
// STL's layout is told as the page's own reader tells it (mesh-read.h).
// PLY: a text header "ply ... element vertex N ... element face M ...
// end_header", then the elements, one byte at the least for each, each
// list's length held against the bytes left. OBJ's material files are
// never opened. Only kelvaron-hull-read runs this, in its own process.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <kelvaron/mesh-read.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "hull-file.h"

namespace kelvaron {
namespace {

// A property of a PLY element: its size in bytes (0: a list, whose count
// takes nCountSize bytes and each item nItemSize).
struct PlyProperty {
  int nSize = 0, nCountSize = 0, nItemSize = 0;
};
struct PlyElement {
  std::string sName;
  unsigned long long nCount = 0;
  std::vector<PlyProperty> aoProperty;
};

int nPlyTypeSize(const std::string &s) {
  if (s == "char" || s == "uchar" || s == "int8" || s == "uint8") return 1;
  if (s == "short" || s == "ushort" || s == "int16" || s == "uint16") return 2;
  if (s == "int" || s == "uint" || s == "int32" || s == "uint32" ||
      s == "float" || s == "float32") {
    return 4;
  }
  if (s == "double" || s == "float64") return 8;
  return 0;
}

// The header's elements and where the body begins; false and why.
bool bPlyHeader(const std::string &sBytes, std::vector<PlyElement> *paoElement,
                std::string *psFormat, std::size_t *pnBody,
                std::string *psMessage) {
  std::size_t nAt = 0;
  bool bEnded = false;
  for (int nLine = 0; nAt < sBytes.size() && !bEnded; ++nLine) {
    std::size_t nEnd = sBytes.find('\n', nAt);
    if (nEnd == std::string::npos) nEnd = sBytes.size();
    std::istringstream oLine(sBytes.substr(nAt, nEnd - nAt));
    nAt = nEnd + 1;
    std::string sKey;
    oLine >> sKey;
    if (nLine == 0 && sKey != "ply") break;
    if (sKey == "end_header") {
      bEnded = true;
    } else if (sKey == "format") {
      oLine >> *psFormat;
    } else if (sKey == "element") {
      PlyElement o;
      if (!(oLine >> o.sName >> o.nCount)) {
        *psMessage = "a PLY element without its count";
        return false;
      }
      paoElement->push_back(o);
    } else if (sKey == "property") {
      std::string sType, sCount, sItem;
      oLine >> sType;
      PlyProperty o;
      if (sType == "list") {
        oLine >> sCount >> sItem;
        o.nCountSize = nPlyTypeSize(sCount);
        o.nItemSize = nPlyTypeSize(sItem);
      } else {
        o.nSize = nPlyTypeSize(sType);
      }
      if (paoElement->empty() ||
          (o.nSize == 0 && (o.nCountSize == 0 || o.nItemSize == 0))) {
        *psMessage = "a PLY property of no known type, or of no element";
        return false;
      }
      paoElement->back().aoProperty.push_back(o);
    }
  }
  if (!bEnded) {
    *psMessage = "no PLY header";
    return false;
  }
  *pnBody = std::min(nAt, sBytes.size());
  return true;
}

// A list's length in a binary body, the count nSize bytes wide.
unsigned long long nBinaryCount(const unsigned char *pb, int nSize,
                                bool bBigEndian) {
  unsigned long long n = 0;
  for (int i = 0; i < nSize; ++i) {
    n = n << 8 | pb[bBigEndian ? i : nSize - 1 - i];
  }
  // A signed count below zero is no length.
  if (nSize < 8 && (n >> (8 * nSize - 1)) != 0) return ~0ull;
  return n;
}

// Every element walked over the body, each list's length held against the
// bytes that remain before anything is made for it: a face claiming 1e9
// corners in a 200-byte file is refused here.
bool bPlyFits(const std::string &sBytes, std::string *psMessage) {
  std::vector<PlyElement> aoElement;
  std::string sFormat;
  std::size_t nAt = 0;
  if (!bPlyHeader(sBytes, &aoElement, &sFormat, &nAt, psMessage)) return false;
  unsigned long long nElements = 0;
  for (const PlyElement &o : aoElement) {
    nElements += std::min<unsigned long long>(o.nCount, 1ull << 62);
  }
  // Each element takes a byte at the least.
  if (nElements > sBytes.size() - nAt) {
    *psMessage = "PLY claiming " + std::to_string(nElements) + " elements in " +
                 std::to_string(sBytes.size()) + " bytes";
    return false;
  }
  const bool bAscii = sFormat == "ascii";
  const bool bBig = sFormat == "binary_big_endian";
  if (!bAscii && !bBig && sFormat != "binary_little_endian") {
    *psMessage = "a PLY format of no known kind: '" + sFormat + "'";
    return false;
  }
  const auto *pb = reinterpret_cast<const unsigned char *>(sBytes.data());
  const std::size_t nSize = sBytes.size();
  auto fnSkipBlank = [&] {
    while (nAt < nSize && std::isspace(pb[nAt])) ++nAt;
  };
  for (const PlyElement &oElement : aoElement) {
    for (unsigned long long n = 0; n < oElement.nCount; ++n) {
      for (const PlyProperty &o : oElement.aoProperty) {
        unsigned long long nItems = 1,
                           nItemSize = static_cast<unsigned long long>(o.nSize);
        if (bAscii) {
          fnSkipBlank();
          const std::size_t nWord = nAt;
          while (nAt < nSize && !std::isspace(pb[nAt])) ++nAt;
          if (nAt == nWord) {
            *psMessage =
                "the PLY ends inside its element '" + oElement.sName + "'";
            return false;
          }
          if (o.nSize != 0) continue;
          nItems = std::strtoull(sBytes.substr(nWord, nAt - nWord).c_str(),
                                 nullptr, 10);
          if (sBytes[nWord] == '-') nItems = ~0ull;
          nItemSize = 2;  // a digit and a blank at the least
        } else if (o.nSize == 0) {
          if (nSize - nAt < static_cast<std::size_t>(o.nCountSize))
            nItems = ~0ull;
          else {
            nItems = nBinaryCount(pb + nAt, o.nCountSize, bBig);
            nAt += static_cast<std::size_t>(o.nCountSize);
          }
          nItemSize = static_cast<unsigned long long>(o.nItemSize);
        }
        if (nItems > (nSize - nAt) / nItemSize + (bAscii ? 1 : 0)) {
          *psMessage =
              o.nSize != 0
                  ? "the PLY ends inside its element '" + oElement.sName + "'"
                  : "a PLY list of " +
                        (nItems == ~0ull ? std::string("no")
                                         : std::to_string(nItems)) +
                        " items with " + std::to_string(nSize - nAt) +
                        " bytes left in the file";
          return false;
        }
        if (bAscii) {
          for (unsigned long long i = 0; i < nItems; ++i) {
            fnSkipBlank();
            while (nAt < nSize && !std::isspace(pb[nAt])) ++nAt;
          }
        } else {
          nAt += static_cast<std::size_t>(nItems * nItemSize);
        }
      }
    }
  }
  return true;
}

// OBJ's material files name other paths: a hull needs no material, and
// the reader of a hull file opens no other file.
std::string sWithoutMaterials(const std::string &sBytes) {
  std::string s = sBytes;
  for (std::size_t n = s.find("mtllib"); n != std::string::npos;
       n = s.find("mtllib", n + 1)) {
    s[n] = '#';
  }
  return s;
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
      if (!bPlyFits(sBytes, psMessage)) {
        *psMessage = "not a readable PLY file (" + *psMessage + ")";
        return false;
      }
      pchHint = "ply";
      break;
    default:
      *psMessage = "not a mesh format";
      return false;
  }
  const std::string sObj =
      nFormat == HullFormat::kObj ? sWithoutMaterials(sBytes) : std::string();
  const std::string &sRead = nFormat == HullFormat::kObj ? sObj : sBytes;
  Assimp::Importer oImporter;
  // Points and lines are no surface; the rest becomes triangles.
  oImporter.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                               aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const aiScene *pScene = oImporter.ReadFileFromMemory(
      sRead.data(), sRead.size(), aiProcess_Triangulate | aiProcess_SortByPType,
      pchHint);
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
