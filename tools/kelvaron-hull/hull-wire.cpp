// The reading as bytes: a tag, then numbers in the machine's own layout
// (both ends are the same build), texts and arrays led by their lengths.
#include "hull-wire.h"

#include <cstdint>
#include <cstring>

namespace kelvaron {
namespace {

// Eight characters with no closing zero, so it is compared with memcmp over its size and not as a
// C string. It stands at both ends of a reading.
const char achTag[8] = {'K', 'V', 'H', 'U', 'L', 'L', '1', '\n'};

// PutHull and bGetHull both walk this table, so the order on the two ends cannot differ. A double
// left out of it is not carried over, and the receiver's field keeps the value it had.
double Hydrostatics::*const apdValue[] = {
    &Hydrostatics::dLwl,       &Hydrostatics::dLoa,
    &Hydrostatics::dBwl,       &Hydrostatics::dBoa,
    &Hydrostatics::dTc,        &Hydrostatics::dAw,
    &Hydrostatics::dCp,        &Hydrostatics::dLcb,
    &Hydrostatics::dDisplV,    &Hydrostatics::dWettedArea,
    &Hydrostatics::dAx,        &Hydrostatics::dXAx,
    &Hydrostatics::dCb,        &Hydrostatics::dCm,
    &Hydrostatics::dCw,        &Hydrostatics::dLcf,
    &Hydrostatics::dWaterline, &Hydrostatics::dBowInFile};

// These tables do the same for the curve and its heels; the flags have tables of their own because
// they travel as one byte each.
double StabilityCurve::*const apdCurve[] = {&StabilityCurve::dDisplV,
                                            &StabilityCurve::dMass,
                                            &StabilityCurve::dVcgAboveWaterline,
                                            &StabilityCurve::dLcg,
                                            &StabilityCurve::dGm,
                                            &StabilityCurve::dGmFromSlope,
                                            &StabilityCurve::dMaxGz,
                                            &StabilityCurve::dMaxGzHeel,
                                            &StabilityCurve::dVanishingHeel,
                                            &StabilityCurve::dArea30,
                                            &StabilityCurve::dArea40};
bool StabilityCurve::*const apbCurve[] = {&StabilityCurve::bVanishes,
                                          &StabilityCurve::bAreasKnown};
double HeelPoint::*const apdPoint[] = {
    &HeelPoint::dHeel,           &HeelPoint::dGz,
    &HeelPoint::dRightingMoment, &HeelPoint::dTrim,
    &HeelPoint::dWaterplaneAtG,  &HeelPoint::dAw,
    &HeelPoint::dWettedArea};
bool HeelPoint::*const apbPoint[] = {&HeelPoint::bDeckInWater,
                                     &HeelPoint::bBilgeOut};

// Copies the object's bytes, so T must be a plain value without pointers. T also fixes the width:
// the callers name std::int32_t or std::uint8_t so that it matches the type that bGet reads into.
template <class T>
void Put(std::string *ps, const T &o) {
  ps->append(reinterpret_cast<const char *>(&o), sizeof o);
}

// "ab" takes ten bytes: eight for the length and two for the text. With the length in front, the
// text may hold zero bytes.
void PutText(std::string *ps, const std::string &s) {
  Put(ps, std::uint64_t{s.size()});
  ps->append(s);
}

// The length counts elements, not bytes: three doubles are written as a 3 and 24 bytes.
template <class T>
void PutArray(std::string *ps, const std::vector<T> &a) {
  Put(ps, std::uint64_t{a.size()});
  ps->append(reinterpret_cast<const char *>(a.data()), a.size() * sizeof(T));
}

// Holds a reference, so the bytes must outlive it. nAt does not pass s.size(), and once bOk is
// false later reads fail too, which lets callers read a run of fields and check once at its end.
struct Cursor {
  const std::string &s;
  std::size_t nAt = 0;
  bool bOk = true;
  bool bTake(void *p, std::size_t n) {
    // Subtracting from the size cannot wrap, as nAt is within it; adding n to nAt could. On
    // failure nothing is copied and nAt stays.
    bOk = bOk && n <= s.size() - nAt;
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (bOk && n > 0) std::memcpy(p, s.data() + nAt, n);
    if (bOk) nAt += n;
    return bOk;
  }
  template <class T>
  bool bGet(T *p) {
    return bTake(p, sizeof *p);
  }
  bool bText(std::string *ps) {
    std::uint64_t n = 0;
    // The length is compared in 64 bits before it is narrowed to std::size_t.
    if (!bGet(&n) || n > s.size() - nAt) return bOk = false;
    ps->assign(s.data() + nAt, static_cast<std::size_t>(n));
    nAt += static_cast<std::size_t>(n);
    return true;
  }
  template <class T>
  bool bArray(std::vector<T> *pa) {
    std::uint64_t n = 0;
    // Dividing the bytes left avoids overflow in n * sizeof(T): with 20 bytes left, at most two
    // doubles are accepted. The check comes before resize, so a wrong length does not ask for a
    // huge array.
    if (!bGet(&n) || n > (s.size() - nAt) / sizeof(T)) return bOk = false;
    pa->resize(static_cast<std::size_t>(n));
    return bTake(pa->data(), pa->size() * sizeof(T));
  }
};

// bGetHull reads these fields in this same order and with the same types; a change in one needs
// the same change in the other.
void PutHull(std::string *ps, const Hydrostatics &h) {
  std::string &s = *ps;
  Put(&s, std::int32_t{static_cast<std::int32_t>(h.nFault)});
  PutText(&s, h.sMessage);
  for (double Hydrostatics::*pd : apdValue) Put(&s, h.*pd);
  Put(&s, h.nTrianglesUsed);
  Put(&s, std::uint8_t{h.bMirrored});
  Put(&s, std::uint8_t{h.bMirroredUnasked});
  Put(&s, std::uint64_t{h.aoChecks.size()});
  for (const SurfaceCheck &c : h.aoChecks) {
    PutText(&s, c.sName);
    Put(&s, std::uint8_t{c.bPassed});
    PutText(&s, c.sResult);
  }
}

void PutCurve(std::string *ps, const StabilityCurve &c) {
  std::string &s = *ps;
  Put(&s, std::int32_t{static_cast<std::int32_t>(c.nFault)});
  PutText(&s, c.sMessage);
  PutText(&s, c.sSurface);
  for (double StabilityCurve::*pd : apdCurve) Put(&s, c.*pd);
  for (bool StabilityCurve::*pb : apbCurve) Put(&s, std::uint8_t{c.*pb});
  Put(&s, std::uint64_t{c.aoPoints.size()});
  for (const HeelPoint &o : c.aoPoints) {
    Put(&s, std::int32_t{static_cast<std::int32_t>(o.nFault)});
    PutText(&s, o.sMessage);
    for (double HeelPoint::*pd : apdPoint) Put(&s, o.*pd);
    for (double d : o.adBuoyancy) Put(&s, d);
    for (bool HeelPoint::*pb : apbPoint) Put(&s, std::uint8_t{o.*pb});
  }
}

// The first reads go unchecked because a failure stays in bOk and makes the read of nChecks fail.
bool bGetHull(Cursor *pc, Hydrostatics *p) {
  Cursor &c = *pc;
  Hydrostatics &h = *p;
  std::int32_t nFault = 0;
  std::uint8_t nMirrored = 0, nUnasked = 0;
  std::uint64_t nChecks = 0;
  c.bGet(&nFault);
  c.bText(&h.sMessage);
  for (double Hydrostatics::*pd : apdValue) c.bGet(&(h.*pd));
  c.bGet(&h.nTrianglesUsed);
  c.bGet(&nMirrored);
  c.bGet(&nUnasked);
  // The number must be in the enumeration's range before the cast. A check takes at least 17
  // bytes, two lengths and a flag, so a count above the size of the whole reading cannot be right
  // and is turned down before the resize.
  if (!c.bGet(&nChecks) || nFault < 0 ||
      nFault > static_cast<std::int32_t>(HullFault::kUnreachable) ||
      nChecks > c.s.size()) {
    return false;
  }
  h.nFault = static_cast<HullFault>(nFault);
  h.bMirrored = nMirrored != 0;
  h.bMirroredUnasked = nUnasked != 0;
  h.aoChecks.resize(static_cast<std::size_t>(nChecks));
  for (SurfaceCheck &o : h.aoChecks) {
    std::uint8_t nPassed = 0;
    c.bText(&o.sName);
    c.bGet(&nPassed);
    c.bText(&o.sResult);
    o.bPassed = nPassed != 0;
  }
  return c.bOk;
}

// Read as a number first, because a bool holding a byte other than 0 or 1 is undefined behaviour.
bool bGetFlag(Cursor *pc, bool *pb) {
  std::uint8_t n = 0;
  if (!pc->bGet(&n)) return false;
  *pb = n != 0;
  return true;
}

// The counterpart of PutCurve, with the same reliance on bOk. oUpright is not part of these bytes;
// DecodeReading fills it in.
bool bGetCurve(Cursor *pc, StabilityCurve *p) {
  Cursor &c = *pc;
  StabilityCurve &o = *p;
  std::int32_t nFault = 0;
  std::uint64_t nPoints = 0;
  c.bGet(&nFault);
  c.bText(&o.sMessage);
  c.bText(&o.sSurface);
  for (double StabilityCurve::*pd : apdCurve) c.bGet(&(o.*pd));
  for (bool StabilityCurve::*pb : apbCurve) bGetFlag(&c, &(o.*pb));
  if (!c.bGet(&nPoints) || nFault < 0 ||
      nFault > static_cast<std::int32_t>(HullFault::kUnreachable) ||
      nPoints > c.s.size()) {
    return false;
  }
  o.nFault = static_cast<HullFault>(nFault);
  o.aoPoints.resize(static_cast<std::size_t>(nPoints));
  for (HeelPoint &h : o.aoPoints) {
    std::int32_t nHeelFault = 0;
    c.bGet(&nHeelFault);
    c.bText(&h.sMessage);
    for (double HeelPoint::*pd : apdPoint) c.bGet(&(h.*pd));
    for (double &d : h.adBuoyancy) c.bGet(&d);
    for (bool HeelPoint::*pb : apbPoint) bGetFlag(&c, &(h.*pb));
    // A failed read leaves nHeelFault at 0, which passes here; the bOk returned at the end still
    // reports it.
    if (nHeelFault < 0 ||
        nHeelFault > static_cast<std::int32_t>(HeelFault::kSurface)) {
      return false;
    }
    h.nFault = static_cast<HeelFault>(nHeelFault);
  }
  return c.bOk;
}

}  // namespace

// The hull's values and the curve are written only when their flags are set, and the flag goes
// first so that the decoder knows whether to expect them. The mesh and the messages are written
// even for a reading that failed.
std::string EncodeReading(const HullReading &o) {
  std::string s(achTag, sizeof achTag);
  Put(&s, std::uint8_t{o.bRead});
  PutText(&s, o.sMessage);
  PutText(&s, o.sNote);
  PutArray(&s, o.oMesh.adVertex);
  PutArray(&s, o.oMesh.anTriangle);
  Put(&s, std::int32_t{o.nUnits});
  Put(&s, std::uint8_t{o.bHasValues});
  if (o.bHasValues) PutHull(&s, o.oHull);
  Put(&s, std::uint8_t{o.bHasCurve});
  if (o.bHasCurve) PutCurve(&s, o.oCurve);
  s.append(achTag, sizeof achTag);
  return s;
}

// On false *p may be partly filled, so its content should be used only after true.
bool DecodeReading(const std::string &sBytes, HullReading *p) {
  Cursor c{sBytes};
  char achGot[sizeof achTag];
  std::uint8_t nRead = 0, nValues = 0;
  std::int32_t nUnits = 0;
  if (!c.bTake(achGot, sizeof achGot) ||
      std::memcmp(achGot, achTag, sizeof achTag) != 0 || !c.bGet(&nRead) ||
      !c.bText(&p->sMessage) || !c.bText(&p->sNote) ||
      !c.bArray(&p->oMesh.adVertex) || !c.bArray(&p->oMesh.anTriangle) ||
      !c.bGet(&nUnits) || nUnits < 0 ||
      nUnits > static_cast<std::int32_t>(HullUnits::kFoot) ||
      !c.bGet(&nValues)) {
    return false;
  }
  p->bRead = nRead != 0;
  p->nUnits = nUnits;
  p->bHasValues = nValues != 0;
  if (p->bHasValues && !bGetHull(&c, &p->oHull)) return false;
  if (!bGetFlag(&c, &p->bHasCurve)) return false;
  if (p->bHasCurve) {
    if (!bGetCurve(&c, &p->oCurve)) return false;
    // The upright values travel once, as oHull, and are copied here, so the hull has to be decoded
    // before the curve.
    p->oCurve.oUpright = p->oHull;
  }
  c.bTake(achGot, sizeof achGot);
  // The closing tag shows that the writer got to its end, and the test on nAt turns down a reading
  // with bytes after it.
  return c.bOk && c.nAt == sBytes.size() &&
         std::memcmp(achGot, achTag, sizeof achTag) == 0;
}

}  // namespace kelvaron
