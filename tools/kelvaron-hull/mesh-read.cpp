// STL and OBJ read by hand, and the file formats told apart.
//
// Binary STL: 80 bytes of header, a 32-bit little-endian triangle count,
// then 50 bytes a triangle (normal, three corners, 16-bit attribute).
// ASCII STL: "solid", then "facet normal ... outer loop", three "vertex x y
// z", "endloop endfacet", ..., "endsolid". OBJ: "v x y z" lines and "f"
// lines of vertex numbers from 1 (negative: back from the last vertex
// read), each perhaps followed by "/texture/normal".
#include <kelvaron/mesh-read.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

namespace kelvaron {
namespace {

constexpr std::size_t nStlHeader = 84;
constexpr std::size_t nStlTriangle = 50;
// Vertex numbers are 32 bits wide.
constexpr std::size_t nMostVertices = std::numeric_limits<std::uint32_t>::max();

std::string sLower(std::string s) {
  for (char &ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

bool bStartsWith(const std::string &s, const char *pch) {
  return s.compare(0, std::strlen(pch), pch) == 0;
}

// Keywords of ASCII STL are written in capitals by some exporters.
bool bKeyword(std::string_view sWord, const char *pchKeyword) {
  const std::size_t n = std::strlen(pchKeyword);
  if (sWord.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char ch = sWord[i];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch != pchKeyword[i]) return false;
  }
  return true;
}

bool bBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' ||
         ch == '\v';
}

// The next blank-separated word of *ps, taken off it; empty at the end.
std::string_view sNextWord(std::string_view *ps) {
  std::size_t n = 0;
  while (n < ps->size() && bBlank((*ps)[n])) ++n;
  std::size_t nEnd = n;
  while (nEnd < ps->size() && !bBlank((*ps)[nEnd])) ++nEnd;
  const std::string_view sWord = ps->substr(n, nEnd - n);
  ps->remove_prefix(nEnd);
  return sWord;
}

// A coordinate in single precision, as the mesh library keeps it; beyond
// its range an infinity, which the hydrostatics refuse.
double dSingle(double d) {
  if (std::isnan(d)) return d;
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    return std::copysign(std::numeric_limits<double>::infinity(), d);
  }
  return static_cast<double>(static_cast<float>(d));
}

// The whole word as a number ("1.5", "-2e-3", "+4").
bool bNumber(std::string_view sWord, double *pd) {
  bool bMinus = false;
  if (!sWord.empty() && (sWord[0] == '-' || sWord[0] == '+')) {
    bMinus = sWord[0] == '-';
    sWord.remove_prefix(1);
  }
  if (sWord.empty() || sWord[0] == '-' || sWord[0] == '+') return false;
  double d = 0.0;
  const char *pchEnd = sWord.data() + sWord.size();
  const std::from_chars_result o = std::from_chars(sWord.data(), pchEnd, d);
  if (o.ec != std::errc() || o.ptr != pchEnd) return false;
  *pd = dSingle(bMinus ? -d : d);
  return true;
}

bool bThreeNumbers(std::string_view *ps, std::vector<double> *pad) {
  for (int k = 0; k < 3; ++k) {
    double d = 0.0;
    if (!bNumber(sNextWord(ps), &d)) return false;
    pad->push_back(d);
  }
  return true;
}

std::string sAtLine(std::size_t nLine, const std::string &sWhat) {
  return "line " + std::to_string(nLine) + ": " + sWhat;
}

std::uint32_t nLittleEndian(const unsigned char *pb) {
  return std::uint32_t{pb[0]} | std::uint32_t{pb[1]} << 8 |
         std::uint32_t{pb[2]} << 16 | std::uint32_t{pb[3]} << 24;
}

// Every corner its own vertex, as the file gives them.
void ReadBinaryStlCorners(const unsigned char *pbFirst, std::size_t nCount,
                          HullMesh *pMesh) {
  pMesh->adVertex.resize(9 * nCount);
  double *pd = pMesh->adVertex.data();
  for (std::size_t i = 0; i < nCount; ++i) {
    // Past the normal: three corners of three little-endian floats.
    const unsigned char *pbCorner = pbFirst + i * nStlTriangle + 12;
    for (int k = 0; k < 9; ++k, pbCorner += 4) {
      const std::uint32_t nBits = nLittleEndian(pbCorner);
      float f = 0.0f;
      std::memcpy(&f, &nBits, sizeof f);
      *pd++ = static_cast<double>(f);
    }
  }
}

#if defined(__GNUC__)
#define KELVARON_PREFETCH(p) __builtin_prefetch(p)
#else
#define KELVARON_PREFETCH(p) static_cast<void>(p)
#endif

struct Corner {
  std::uint32_t an[3];  // the three floats' bits
};

std::size_t nCornerHash(const Corner &o) {
  std::uint64_t n =
      (std::uint64_t{o.an[0]} << 32 | o.an[1]) * 0x9e3779b97f4a7c15ull;
  n ^= std::uint64_t{o.an[2]} * 0xc2b2ae3d27d4eb4full;
  return static_cast<std::size_t>(n ^ (n >> 31));
}

// A corner's floats are a finite number each; an infinity or NaN keeps
// every corner apart, so that the hydrostatics name it as the file has it.
bool bFiniteCorner(const Corner &o) {
  for (std::uint32_t n : o.an) {
    if ((n & 0x7f800000u) == 0x7f800000u) return false;
  }
  return true;
}

// Corners of the very same bits made one vertex, numbered as they first
// come: a closed mesh has about one vertex for six corners, so that the
// mesh takes a sixth of the memory and the hydrostatics weld a sixth as
// many points. Equal bits are an equal position wherever the frame maps
// it, so the hydrostatics' own welding by position finds the same
// vertices in the same order. false when a coordinate is no finite number.
bool bReadBinaryStlWelded(const unsigned char *pbFirst, std::size_t nCount,
                          HullMesh *pMesh) {
  // The table holds each vertex's bits beside its number, so that a look-up
  // reads one place of memory; at most half full.
  struct Slot {
    Corner o;
    std::uint32_t nVertex;
  };
  constexpr std::uint32_t nNone = 0xffffffffu;
  std::vector<Corner> aoVertex;
  aoVertex.reserve(nCount / 2 + 16);
  pMesh->anTriangle.resize(3 * nCount);
  std::size_t nSize = 16;
  while (nSize < nCount) nSize *= 2;
  std::vector<Slot> aoTable(nSize, Slot{{{0, 0, 0}}, nNone});
  // Past the triangle's normal, its three corners.
  auto fnCorner = [pbFirst](std::size_t i) {
    const std::size_t nTriangle = i / 3, nCorner = i - 3 * nTriangle;
    const unsigned char *pb =
        pbFirst + nTriangle * nStlTriangle + 12 + 12 * nCorner;
    return Corner{
        {nLittleEndian(pb), nLittleEndian(pb + 4), nLittleEndian(pb + 8)}};
  };
  // The slot of a corner a few ahead is fetched from memory while this
  // one is looked up: a large mesh's table is far beyond the caches.
  // Their hashes are kept for when their turn comes.
  constexpr std::size_t nAhead = 16;
  std::size_t anHash[nAhead];
  for (std::size_t i = 0; i < nAhead && i < 3 * nCount; ++i) {
    anHash[i] = nCornerHash(fnCorner(i));
  }
  for (std::size_t i = 0; i < 3 * nCount; ++i) {
    const std::size_t nHash = anHash[i % nAhead];
    if (i + nAhead < 3 * nCount) {
      anHash[i % nAhead] = nCornerHash(fnCorner(i + nAhead));
      KELVARON_PREFETCH(&aoTable[anHash[i % nAhead] & (nSize - 1)]);
    }
    const Corner o = fnCorner(i);
    if (!bFiniteCorner(o)) return false;
    std::size_t nSlot = nHash & (nSize - 1);
    while (aoTable[nSlot].nVertex != nNone &&
           !(aoTable[nSlot].o.an[0] == o.an[0] &&
             aoTable[nSlot].o.an[1] == o.an[1] &&
             aoTable[nSlot].o.an[2] == o.an[2])) {
      nSlot = (nSlot + 1) & (nSize - 1);
    }
    if (aoTable[nSlot].nVertex == nNone) {
      aoTable[nSlot] = Slot{o, static_cast<std::uint32_t>(aoVertex.size())};
      aoVertex.push_back(o);
    }
    pMesh->anTriangle[i] = aoTable[nSlot].nVertex;
    if (2 * aoVertex.size() > nSize) {  // grown, every vertex put in anew
      nSize *= 2;
      aoTable.assign(nSize, Slot{{{0, 0, 0}}, nNone});
      for (std::size_t n = 0; n < aoVertex.size(); ++n) {
        std::size_t nAt = nCornerHash(aoVertex[n]) & (nSize - 1);
        while (aoTable[nAt].nVertex != nNone) nAt = (nAt + 1) & (nSize - 1);
        aoTable[nAt] = Slot{aoVertex[n], static_cast<std::uint32_t>(n)};
      }
    }
  }
  aoTable = std::vector<Slot>();
  pMesh->adVertex.resize(3 * aoVertex.size());
  double *pd = pMesh->adVertex.data();
  for (const Corner &o : aoVertex) {
    for (std::uint32_t nBits : o.an) {
      float f = 0.0f;
      std::memcpy(&f, &nBits, sizeof f);
      *pd++ = static_cast<double>(f);
    }
  }
  return true;
}

bool ReadBinaryStl(const std::string &sBytes, HullMesh *pMesh) {
  const auto *pb = reinterpret_cast<const unsigned char *>(sBytes.data());
  const std::size_t nCount = (sBytes.size() - nStlHeader) / nStlTriangle;
  if (!bReadBinaryStlWelded(pb + nStlHeader, nCount, pMesh)) {
    pMesh->anTriangle = std::vector<std::uint32_t>();
    ReadBinaryStlCorners(pb + nStlHeader, nCount, pMesh);
  }
  return true;
}

bool ReadAsciiStl(const std::string &sBytes, HullMesh *pMesh,
                  std::string *psMessage) {
  std::size_t nLine = 1, nInFacet = 0;
  for (std::size_t nAt = 0; nAt < sBytes.size(); ++nLine) {
    std::size_t nEnd = sBytes.find('\n', nAt);
    if (nEnd == std::string::npos) nEnd = sBytes.size();
    std::string_view sLine(sBytes.data() + nAt, nEnd - nAt);
    nAt = nEnd + 1;
    for (std::string_view sWord = sNextWord(&sLine); !sWord.empty();
         sWord = sNextWord(&sLine)) {
      if (bKeyword(sWord, "facet")) {
        nInFacet = 0;
      } else if (bKeyword(sWord, "vertex")) {
        if (nInFacet == 3) {
          *psMessage = sAtLine(nLine, "a facet of more than three vertices");
          return false;
        }
        if (!bThreeNumbers(&sLine, &pMesh->adVertex)) {
          *psMessage = sAtLine(nLine, "a vertex without three numbers");
          return false;
        }
        ++nInFacet;
      } else if (bKeyword(sWord, "endfacet") && nInFacet != 3) {
        *psMessage = sAtLine(nLine, "a facet of " + std::to_string(nInFacet) +
                                        " vertices, not three");
        return false;
      }
    }
  }
  if (pMesh->adVertex.size() % 9 != 0) {
    *psMessage = "the last facet is not complete";
    return false;
  }
  return true;
}

// One corner of an "f" line: its vertex number from 0, or false.
bool bCorner(std::string_view sWord, std::size_t nVertices,
             std::int64_t *pnVertex) {
  long long n = 0;
  const char *pchEnd = sWord.data() + sWord.size();
  const std::from_chars_result o = std::from_chars(sWord.data(), pchEnd, n);
  if (o.ec != std::errc() || n == 0 || (o.ptr != pchEnd && *o.ptr != '/')) {
    return false;
  }
  // A negative number counts back from the last vertex read so far; a
  // positive one may name a vertex that comes later in the file.
  if (n < 0 && static_cast<unsigned long long>(-(n + 1)) >= nVertices) {
    return false;
  }
  if (n > 0 && static_cast<unsigned long long>(n - 1) >= nMostVertices) {
    return false;
  }
  *pnVertex = n < 0 ? static_cast<std::int64_t>(nVertices) + n : n - 1;
  return true;
}

// A polygon of OBJ, its corners given as vertex numbers into adPoint.
struct Polygon {
  std::size_t nFirst, nCorners, nLine;
};

// The polygon's corners projected onto the coordinate plane it faces most,
// turned so that its area comes out positive; false when it has none.
bool bProjected(const std::vector<double> &adPoint, const std::uint32_t *pn,
                std::size_t nCorners, std::vector<double> *pad) {
  double adNormal[3] = {0.0, 0.0, 0.0};  // Newell's normal
  for (std::size_t i = 0; i < nCorners; ++i) {
    const double *pdA = &adPoint[3 * std::size_t{pn[i]}];
    const double *pdB = &adPoint[3 * std::size_t{pn[(i + 1) % nCorners]}];
    for (int k = 0; k < 3; ++k) {
      const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      adNormal[k] += (pdA[k1] - pdB[k1]) * (pdA[k2] + pdB[k2]);
    }
  }
  int nDrop = 0;
  for (int k = 1; k < 3; ++k) {
    if (std::fabs(adNormal[k]) > std::fabs(adNormal[nDrop])) nDrop = k;
  }
  if (!(std::fabs(adNormal[nDrop]) > 0.0)) return false;
  const int nU = (nDrop + 1) % 3, nV = (nDrop + 2) % 3;
  const double dTurn = adNormal[nDrop] > 0.0 ? 1.0 : -1.0;
  pad->clear();
  for (std::size_t i = 0; i < nCorners; ++i) {
    const double *pd = &adPoint[3 * std::size_t{pn[i]}];
    pad->insert(pad->end(), {pd[nU], dTurn * pd[nV]});
  }
  return true;
}

double dTurnAt(const double *pdA, const double *pdB, const double *pdC) {
  return (pdB[0] - pdA[0]) * (pdC[1] - pdA[1]) -
         (pdB[1] - pdA[1]) * (pdC[0] - pdA[0]);
}

// A concave polygon of OBJ (a star, an L) split into fan triangles would
// count area twice; at most this many corners are split by ear clipping,
// whose cost grows with the cube of the corners.
constexpr std::size_t nMostConcaveCorners = 256;

// The polygon's triangles, in its turning sense: a fan from its first
// corner when it is convex (or has no area), ears clipped one by one when
// it is not; false when it crosses itself or is too large to clip.
bool bSplitPolygon(const std::vector<double> &adPoint, const std::uint32_t *pn,
                   std::size_t nCorners, std::vector<std::uint32_t> *panOut,
                   std::string *psWhy) {
  std::vector<double> adXy;
  bool bConvex = nCorners == 3 || !bProjected(adPoint, pn, nCorners, &adXy);
  if (!bConvex) {
    bConvex = true;
    for (std::size_t i = 0; i < nCorners && bConvex; ++i) {
      bConvex = dTurnAt(&adXy[2 * i], &adXy[2 * ((i + 1) % nCorners)],
                        &adXy[2 * ((i + 2) % nCorners)]) >= 0.0;
    }
  }
  if (bConvex) {
    for (std::size_t k = 2; k < nCorners; ++k) {
      panOut->insert(panOut->end(), {pn[0], pn[k - 1], pn[k]});
    }
    return true;
  }
  if (nCorners > nMostConcaveCorners) {
    *psWhy = "a concave face of " + std::to_string(nCorners) +
             " corners (at most " + std::to_string(nMostConcaveCorners) +
             "): split it into smaller faces";
    return false;
  }
  std::vector<std::size_t> anLeft(nCorners);
  for (std::size_t i = 0; i < nCorners; ++i) anLeft[i] = i;
  while (anLeft.size() > 3) {
    const std::size_t n = anLeft.size();
    bool bClipped = false;
    for (std::size_t i = 0; i < n && !bClipped; ++i) {
      const std::size_t a = anLeft[(i + n - 1) % n], b = anLeft[i],
                        c = anLeft[(i + 1) % n];
      const double *pdA = &adXy[2 * a], *pdB = &adXy[2 * b],
                   *pdC = &adXy[2 * c];
      if (!(dTurnAt(pdA, pdB, pdC) > 0.0)) continue;
      bool bEar = true;
      for (std::size_t j = 0; j < n && bEar; ++j) {
        const double *pdP = &adXy[2 * anLeft[j]];
        if (anLeft[j] == a || anLeft[j] == b || anLeft[j] == c) continue;
        if ((pdP[0] == pdA[0] && pdP[1] == pdA[1]) ||
            (pdP[0] == pdB[0] && pdP[1] == pdB[1]) ||
            (pdP[0] == pdC[0] && pdP[1] == pdC[1])) {
          continue;
        }
        bEar =
            !(dTurnAt(pdA, pdB, pdP) >= 0.0 && dTurnAt(pdB, pdC, pdP) >= 0.0 &&
              dTurnAt(pdC, pdA, pdP) >= 0.0);
      }
      if (!bEar) continue;
      panOut->insert(panOut->end(), {pn[a], pn[b], pn[c]});
      anLeft.erase(anLeft.begin() + static_cast<std::ptrdiff_t>(i));
      bClipped = true;
    }
    if (!bClipped) {
      *psWhy = "a face of " + std::to_string(nCorners) +
               " corners that crosses itself";
      return false;
    }
  }
  panOut->insert(panOut->end(), {pn[anLeft[0]], pn[anLeft[1]], pn[anLeft[2]]});
  return true;
}

bool ReadObj(const std::string &sBytes, HullMesh *pMesh,
             std::string *psMessage) {
  std::vector<double> adPoint;
  std::vector<std::uint32_t> anCorners;  // every polygon's, one after another
  std::vector<Polygon> aoPolygon;
  std::size_t nLine = 1;
  for (std::size_t nAt = 0; nAt < sBytes.size(); ++nLine) {
    std::size_t nEnd = sBytes.find('\n', nAt);
    if (nEnd == std::string::npos) nEnd = sBytes.size();
    std::string_view sLine(sBytes.data() + nAt, nEnd - nAt);
    nAt = nEnd + 1;
    sLine = sLine.substr(0, sLine.find('#'));
    const std::string_view sKey = sNextWord(&sLine);
    if (sKey == "v") {
      if (adPoint.size() / 3 >= nMostVertices) {
        *psMessage = sAtLine(nLine, "more vertices than a mesh may have");
        return false;
      }
      if (!bThreeNumbers(&sLine, &adPoint)) {
        *psMessage = sAtLine(nLine, "a vertex without three numbers");
        return false;
      }
    } else if (sKey == "f") {
      const std::size_t nFirst = anCorners.size();
      for (std::string_view sWord = sNextWord(&sLine); !sWord.empty();
           sWord = sNextWord(&sLine)) {
        std::int64_t nVertex = 0;
        if (!bCorner(sWord, adPoint.size() / 3, &nVertex)) {
          *psMessage = sAtLine(nLine, "no vertex '" + std::string(sWord) + "'");
          return false;
        }
        anCorners.push_back(static_cast<std::uint32_t>(nVertex));
      }
      // Fewer than three corners: a point or a line, no surface.
      if (anCorners.size() - nFirst < 3) {
        anCorners.resize(nFirst);
      } else {
        aoPolygon.push_back({nFirst, anCorners.size() - nFirst, nLine});
      }
    }
  }
  const std::size_t nVertices = adPoint.size() / 3;
  for (const std::uint32_t nVertex : anCorners) {
    if (nVertex >= nVertices) {
      *psMessage = "a face names vertex " + std::to_string(nVertex + 1) +
                   " of " + std::to_string(nVertices);
      return false;
    }
  }
  std::vector<std::uint32_t> anTriangle;  // three vertex numbers each
  for (const Polygon &o : aoPolygon) {
    std::string sWhy;
    if (!bSplitPolygon(adPoint, &anCorners[o.nFirst], o.nCorners, &anTriangle,
                       &sWhy)) {
      *psMessage = sAtLine(o.nLine, sWhy);
      return false;
    }
  }
  pMesh->adVertex.reserve(3 * anTriangle.size());
  for (const std::uint32_t nVertex : anTriangle) {
    const double *pd = &adPoint[3 * std::size_t{nVertex}];
    pMesh->adVertex.insert(pMesh->adVertex.end(), pd, pd + 3);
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

bool StlLayout(const std::string &sBytes, bool *pbBinary,
               std::string *psMessage) {
  std::uint32_t nCount = 0;
  if (sBytes.size() >= nStlHeader) {
    const auto *pb = reinterpret_cast<const unsigned char *>(sBytes.data());
    nCount = std::uint32_t{pb[80]} | std::uint32_t{pb[81]} << 8 |
             std::uint32_t{pb[82]} << 16 | std::uint32_t{pb[83]} << 24;
  }
  const std::uint64_t nWant = nStlHeader + std::uint64_t{nCount} * nStlTriangle;
  const bool bText = bStartsWith(sLower(sBytes.substr(0, 5)), "solid") &&
                     (sBytes.find("facet", 5) != std::string::npos ||
                      sBytes.find("FACET", 5) != std::string::npos);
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

bool ReadPlainMesh(const std::string &sBytes, HullFormat nFormat,
                   HullMesh *pMesh, std::string *psMessage) {
  pMesh->adVertex.clear();
  pMesh->anTriangle.clear();
  bool bBinary = false, bRead = false;
  std::string sWhy;
  if (nFormat != HullFormat::kStl && nFormat != HullFormat::kObj) {
    *psMessage = std::string(pchFormatName(nFormat)) +
                 " is not read here: STL and OBJ only";
    return false;
  }
  if (nFormat == HullFormat::kStl && !StlLayout(sBytes, &bBinary, psMessage)) {
    return false;
  }
  try {
    bRead = nFormat == HullFormat::kObj ? ReadObj(sBytes, pMesh, &sWhy)
            : bBinary                   ? ReadBinaryStl(sBytes, pMesh)
                                        : ReadAsciiStl(sBytes, pMesh, &sWhy);
  } catch (const std::bad_alloc &) {
    // A mesh of any size is read that the memory holds: the vertices as
    // read, then welded, take about 60 bytes a triangle corner.
    pMesh->adVertex = std::vector<double>();
    pMesh->anTriangle = std::vector<std::uint32_t>();
    bRead = false;
    sWhy = "the memory is too short for its triangles (" +
           std::to_string(sBytes.size() >> 20) + " MiB file)";
  }
  const std::size_t nVertices = pMesh->adVertex.size() / 3;
  if (bRead && nVertices == 0) sWhy = "no triangles in it";
  // Counted as corners, welded or not.
  if (bRead && std::max(nVertices, pMesh->anTriangle.size()) > nMostVertices)
    sWhy = "more vertices than a mesh may have";
  if (!sWhy.empty() || !bRead) {
    pMesh->adVertex.clear();
    pMesh->anTriangle.clear();
    *psMessage = std::string("not a readable ") + pchFormatName(nFormat) +
                 " file (" + sWhy + ")";
    return false;
  }
  if (pMesh->anTriangle.empty()) {
    pMesh->anTriangle.resize(nVertices);
    for (std::size_t n = 0; n < nVertices; ++n) {
      pMesh->anTriangle[n] = static_cast<std::uint32_t>(n);
    }
  }
  return true;
}

}  // namespace kelvaron
