// The canoe body from the CAD kernel's exact surfaces: the hull and the
// waterplane split by each other, the pieces below it closed by the
// waterplane's piece inside the hull into a solid, whose volume, centroid and
// areas are integrated over the surfaces; sections by planes across the hull.
#include "cad-exact.h"

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Curve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <cmath>
#include <cstdio>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Mat.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <limits>
#include <math_BrentMinimum.hxx>
#include <math_Function.hxx>

namespace kelvaron {
namespace {

// Faces a millionth of the hull's size apart are taken to meet.
constexpr double dSewingFraction = 1e-6;
// Steps of the search for a displacement's waterline at the most.
constexpr int nDisplacementSteps = 30;
// A face's edges this fraction of the hull's size from the waterplane lie
// in it.
constexpr double dInPlane = 1e-6;

struct Box {
  double adLow[3] = {0, 0, 0}, adHigh[3] = {0, 0, 0};
  double dSize() const {
    return std::sqrt(std::pow(adHigh[0] - adLow[0], 2) +
                     std::pow(adHigh[1] - adLow[1], 2) +
                     std::pow(adHigh[2] - adLow[2], 2));
  }
};

// The extent of the geometry itself (not a tessellation's, no tolerance
// added); bOptimal false: a quick, looser box.
Box BoxOf(const TopoDS_Shape &oShape, bool bOptimal = true) {
  Bnd_Box oBox;
  if (bOptimal) {
    BRepBndLib::AddOptimal(oShape, oBox, Standard_False, Standard_False);
  } else {
    BRepBndLib::Add(oShape, oBox, Standard_False);
  }
  Box o;
  if (oBox.IsVoid()) return o;
  oBox.Get(o.adLow[0], o.adLow[1], o.adLow[2], o.adHigh[0], o.adHigh[1],
           o.adHigh[2]);
  const double dGap = bOptimal ? oBox.GetGap() : 0.0;
  for (int k = 0; k < 3; ++k) {
    o.adLow[k] += dGap;
    o.adHigh[k] -= dGap;
  }
  return o;
}

double dMargin(const Box &oHull) { return 0.1 * oHull.dSize() + 1.0; }

// The plane across axis nAxis at dAt, as a face reaching well past the
// hull on every side.
TopoDS_Face PlaneFace(int nAxis, double dAt, const Box &oHull) {
  const int nU = (nAxis + 1) % 3, nV = (nAxis + 2) % 3;
  double adOrigin[3] = {0, 0, 0}, adNormal[3] = {0, 0, 0}, adU[3] = {0, 0, 0};
  adOrigin[nAxis] = dAt;
  adNormal[nAxis] = 1.0;
  adU[nU] = 1.0;
  const gp_Pln oPlane(gp_Ax3(gp_Pnt(adOrigin[0], adOrigin[1], adOrigin[2]),
                             gp_Dir(adNormal[0], adNormal[1], adNormal[2]),
                             gp_Dir(adU[0], adU[1], adU[2])));
  const double dM = dMargin(oHull);
  return BRepBuilderAPI_MakeFace(oPlane, oHull.adLow[nU] - dM,
                                 oHull.adHigh[nU] + dM, oHull.adLow[nV] - dM,
                                 oHull.adHigh[nV] + dM)
      .Face();
}

// Where the shape reaches along axis nAxis, highest (dSign 1) or lowest
// (-1): from its distance to a plane beyond it, closer than a box.
double dReach(const TopoDS_Shape &oShape, const Box &oBox, int nAxis,
              double dSign) {
  const double dM = dMargin(oBox);
  const double dPlane =
      dSign > 0 ? oBox.adHigh[nAxis] + dM : oBox.adLow[nAxis] - dM;
  BRepExtrema_DistShapeShape oDistance(PlaneFace(nAxis, dPlane, oBox), oShape);
  if (!oDistance.IsDone()) {
    return dSign > 0 ? oBox.adHigh[nAxis] : oBox.adLow[nAxis];
  }
  return dPlane - dSign * oDistance.Value();
}

// The shape's extent along the axes abAxis names.
Box ExtentOf(const TopoDS_Shape &oShape, const bool *abAxis) {
  Box o = BoxOf(oShape);
  const Box oBox = o;
  for (int k = 0; k < 3; ++k) {
    if (!abAxis[k]) continue;
    o.adLow[k] = dReach(oShape, oBox, k, -1.0);
    o.adHigh[k] = dReach(oShape, oBox, k, 1.0);
  }
  return o;
}

// The body below one waterplane.
struct Body {
  double dVolume = 0.0, dXB = 0.0;  // volume and its centroid's x
  double dWetted = 0.0;
  double dAw = 0.0, dXF = 0.0;  // waterplane area and its centroid's x
  Box oWater;                   // the waterplane's outline's extent
  Box oBelow;                   // the body's extent
  PoseBody oPose;               // all of it about the frame's origin
};

// Where a face cut by the plane z = dZ lies: the height above the plane of
// its edges' middle point farthest from it (each edge of a piece lies on
// one side, or in the plane), and its edges' least x. Quicker than the
// face's extent, which the kernel finds by searching its surface.
struct Side {
  double dHeight = 0.0;
  double dLeastX = 0.0;
};
Side SideOf(const TopoDS_Shape &oFace, double dZ) {
  Side o;
  o.dLeastX = std::numeric_limits<double>::infinity();
  for (TopExp_Explorer oEdges(oFace, TopAbs_EDGE); oEdges.More();
       oEdges.Next()) {
    const TopoDS_Edge &oEdge = TopoDS::Edge(oEdges.Current());
    if (BRep_Tool::Degenerated(oEdge)) continue;
    Standard_Real dFirst = 0.0, dLast = 0.0;
    const Handle(Geom_Curve) oCurve = BRep_Tool::Curve(oEdge, dFirst, dLast);
    if (oCurve.IsNull()) continue;
    for (const double dAt : {dFirst, 0.5 * (dFirst + dLast), dLast}) {
      const gp_Pnt oP = oCurve->Value(dAt);
      if (std::fabs(oP.Z() - dZ) > std::fabs(o.dHeight))
        o.dHeight = oP.Z() - dZ;
      o.dLeastX = std::fmin(o.dLeastX, oP.X());
    }
  }
  return o;
}

// The hull's faces below dZ and the waterplane's pieces inside the hull,
// as split by the waterplane; false when the plane does not cut it.
bool bSplitAt(const TopoDS_Shape &oHull, const Box &oBox, double dZ,
              TopoDS_Compound *pWet, TopoDS_Compound *pLid) {
  const TopoDS_Face oPlane = PlaneFace(2, dZ, oBox);
  // Both split by each other, the plane's pieces kept as the hull's.
  BRepAlgoAPI_BuilderAlgo oSplit;
  TopTools_ListOfShape aoArguments;
  aoArguments.Append(oHull);
  aoArguments.Append(oPlane);
  oSplit.SetArguments(aoArguments);
  oSplit.Build();
  if (!oSplit.IsDone() || oSplit.HasErrors()) return false;
  TopTools_MapOfShape oPlanePieces;
  for (const TopoDS_Shape &oPiece : oSplit.Modified(oPlane)) {
    oPlanePieces.Add(oPiece);
  }
  BRep_Builder oBuilder;
  oBuilder.MakeCompound(*pWet);
  oBuilder.MakeCompound(*pLid);
  const double dInside = oBox.adLow[0] - 0.5 * dMargin(oBox);
  bool bLid = false;
  for (TopExp_Explorer oFaces(oSplit.Shape(), TopAbs_FACE); oFaces.More();
       oFaces.Next()) {
    const TopoDS_Shape &oFace = oFaces.Current();
    const Side oSide = SideOf(oFace, dZ);
    if (oPlanePieces.Contains(oFace)) {
      // The piece reaching the plane's edges lies outside the hull.
      if (oSide.dLeastX > dInside) {
        oBuilder.Add(*pLid, oFace);
        bLid = true;
      }
    } else if (std::fabs(oSide.dHeight) > dInPlane * oBox.dSize()
                   ? oSide.dHeight < 0.0
                   : [&] {
                       // Every edge in the plane: the face's own extent
                       // says where it lies.
                       const Box oAt = BoxOf(oFace);
                       return oAt.adLow[2] + oAt.adHigh[2] < 2.0 * dZ;
                     }()) {
      oBuilder.Add(*pWet, oFace);
    }
  }
  return bLid;
}

// The edges of the shell that bound one face only.
int nOpenEdges(const TopoDS_Shell &oShell) {
  TopTools_IndexedDataMapOfShapeListOfShape oFacesOf;
  TopExp::MapShapesAndAncestors(oShell, TopAbs_EDGE, TopAbs_FACE, oFacesOf);
  int nOpen = 0;
  for (int i = 1; i <= oFacesOf.Extent(); ++i) {
    const TopoDS_Edge &oEdge = TopoDS::Edge(oFacesOf.FindKey(i));
    if (!BRep_Tool::Degenerated(oEdge) && oFacesOf(i).Extent() < 2) ++nOpen;
  }
  return nOpen;
}

// The body below dZ, integrated to the relative error dEps, with the
// extents of its waterplane and of itself when bExtents; false and why
// when the faces there and the waterplane close no body.
bool bBodyBelow(const TopoDS_Shape &oHull, const Box &oBox, double dZ,
                double dEps, Body *pBody, std::string *psWhy,
                bool bExtents = true) {
  TopoDS_Compound oWet, oLid;
  if (!bSplitAt(oHull, oBox, dZ, &oWet, &oLid)) {
    *psWhy = "the waterplane does not cut the surfaces";
    return false;
  }
  // The split faces share their edges already: a body's shell when each
  // edge bounds two of them. The hull's faces face outward (the
  // tessellation shows it) and the waterplane's face up, out of the body.
  BRep_Builder oBuilder;
  TopoDS_Shell oShell;
  oBuilder.MakeShell(oShell);
  for (const TopoDS_Compound &oPart : {oWet, oLid}) {
    for (TopExp_Explorer oFaces(oPart, TopAbs_FACE); oFaces.More();
         oFaces.Next()) {
      oBuilder.Add(oShell, oFaces.Current());
    }
  }
  const int nOpen = nOpenEdges(oShell);
  if (nOpen > 0) {
    *psWhy = "the surfaces below the waterline leave " + std::to_string(nOpen) +
             " edges open";
    return false;
  }
  oShell.Closed(Standard_True);
  TopoDS_Solid oSolid = BRepBuilderAPI_MakeSolid(oShell).Solid();
  if (!BRepLib::OrientClosedSolid(oSolid)) {
    *psWhy = "the surfaces below the waterline close no solid";
    return false;
  }
  GProp_GProps oVolume, oWetted, oWaterplane;
  BRepGProp::VolumeProperties(oSolid, oVolume, dEps, Standard_True);
  BRepGProp::SurfaceProperties(oWet, oWetted, dEps);
  BRepGProp::SurfaceProperties(oLid, oWaterplane, dEps);
  pBody->dVolume = oVolume.Mass();
  pBody->dXB = oVolume.CentreOfMass().X();
  pBody->dWetted = oWetted.Mass();
  pBody->dAw = oWaterplane.Mass();
  pBody->dXF = oWaterplane.CentreOfMass().X();
  PoseBody &o = pBody->oPose;
  const gp_Pnt oB = oVolume.CentreOfMass(), oF = oWaterplane.CentreOfMass();
  o.dVolume = pBody->dVolume;
  o.adCentroid[0] = oB.X();
  o.adCentroid[1] = oB.Y();
  o.adCentroid[2] = oB.Z();
  o.dWetted = pBody->dWetted;
  o.dAw = pBody->dAw;
  o.adAwCentroid[0] = oF.X();
  o.adAwCentroid[1] = oF.Y();
  // The matrix is about the centroid; for a level plane its yy term is
  // the integral of (x - xF)^2, its xx term that of (y - yF)^2.
  const gp_Mat oInertia = oWaterplane.MatrixOfInertia();
  o.dAwXX = oInertia(2, 2) + o.dAw * oF.X() * oF.X();
  o.dAwYY = oInertia(1, 1) + o.dAw * oF.Y() * oF.Y();
  if (!bExtents) return true;
  // The outline's extent from its curves: a face's box may be its
  // surface's, larger.
  TopoDS_Compound oOutline;
  oBuilder.MakeCompound(oOutline);
  for (TopExp_Explorer oEdges(oLid, TopAbs_EDGE); oEdges.More();
       oEdges.Next()) {
    oBuilder.Add(oOutline, oEdges.Current());
  }
  const bool abLengthAndBreadth[3] = {true, true, false};
  pBody->oWater = ExtentOf(oOutline, abLengthAndBreadth);
  pBody->oBelow = BoxOf(oSolid);
  return true;
}

// The submerged section's area across x = dX, negative for a minimum
// search: the cross plane's piece inside the hull and below the
// waterplane, as the hull and both planes split each other. (A cut of the
// body below the waterplane would cross its split faces, whose edges are
// only as close as their approximation.)
class LessSection : public math_Function {
 public:
  LessSection(const TopoDS_Shape &oHull, const Box &oBox, double dZ,
              double dEps)
      : oHull_(oHull), oBox_(oBox), dZ_(dZ), dEps_(dEps) {}
  Standard_Boolean Value(const Standard_Real dX, Standard_Real &dF) override {
    const TopoDS_Face oCross = PlaneFace(0, dX, oBox_);
    BRepAlgoAPI_BuilderAlgo oSplit;
    TopTools_ListOfShape aoArguments;
    aoArguments.Append(oHull_);
    aoArguments.Append(oCross);
    aoArguments.Append(PlaneFace(2, dZ_, oBox_));
    oSplit.SetArguments(aoArguments);
    oSplit.Build();
    if (!oSplit.IsDone() || oSplit.HasErrors()) return Standard_False;
    const double dInside = oBox_.adLow[1] - 0.5 * dMargin(oBox_);
    GProp_GProps oArea;
    for (const TopoDS_Shape &oPiece : oSplit.Modified(oCross)) {
      const Box oAt = BoxOf(oPiece);
      if (oAt.adLow[1] > dInside && oAt.adLow[2] + oAt.adHigh[2] < 2.0 * dZ_) {
        BRepGProp::SurfaceProperties(oPiece, oArea, dEps_);
      }
    }
    dF = -oArea.Mass();
    return Standard_True;
  }

 private:
  const TopoDS_Shape &oHull_;
  Box oBox_;
  double dZ_, dEps_;
};

// The largest section's area and x: bracketed around dStart (from the
// tessellation), then Brent's search to x within dTolX.
bool bLargestSection(const TopoDS_Shape &oHull, const Box &oBox, double dZ,
                     const Body &oBody, double dStart, double dTolX,
                     double dEps, double *pdAx, double *pdX) {
  LessSection oSection(oHull, oBox, dZ, dEps);
  const double dLow = oBody.oBelow.adLow[0], dHigh = oBody.oBelow.adHigh[0];
  double dStep = 0.02 * (dHigh - dLow);
  double dB = std::fmin(std::fmax(dStart, dLow + dStep), dHigh - dStep);
  double dFa, dFb, dFc;
  if (!oSection.Value(dB, dFb)) return false;
  // Widen the bracket until both ends are smaller sections.
  for (;;) {
    const double dA = std::fmax(dB - dStep, dLow),
                 dC = std::fmin(dB + dStep, dHigh);
    if (!oSection.Value(dA, dFa) || !oSection.Value(dC, dFc)) return false;
    if ((dFa > dFb && dFc > dFb) || (dA == dLow && dC == dHigh)) {
      math_BrentMinimum oBrent(dTolX, dFb);
      oBrent.Perform(oSection, dA, dB, dC);
      if (!oBrent.IsDone()) return false;
      *pdAx = -oBrent.Minimum();
      *pdX = oBrent.Location();
      return true;
    }
    if (dFa < dFb && dA > dLow) {
      dB = dA;
      dFb = dFa;
    } else if (dFc < dFb && dC < dHigh) {
      dB = dC;
      dFb = dFc;
    } else {
      dStep *= 2.0;
    }
  }
}

double dUpSign(const HullFrame &oFrame) {
  return oFrame.nUp == HullAxis::kMinusX || oFrame.nUp == HullAxis::kMinusY ||
                 oFrame.nUp == HullAxis::kMinusZ
             ? -1.0
             : 1.0;
}

gp_Dir DirectionOf(HullAxis nAxis) {
  switch (nAxis) {
    case HullAxis::kPlusX:
      return gp_Dir(1, 0, 0);
    case HullAxis::kMinusX:
      return gp_Dir(-1, 0, 0);
    case HullAxis::kPlusY:
      return gp_Dir(0, 1, 0);
    case HullAxis::kMinusY:
      return gp_Dir(0, -1, 0);
    case HullAxis::kPlusZ:
      return gp_Dir(0, 0, 1);
    case HullAxis::kMinusZ:
      return gp_Dir(0, 0, -1);
  }
  return gp_Dir(0, 0, 1);
}

// The waterline's height whose body displaces dTarget, by Newton's steps
// on the volume (its slope the waterplane area) from *pdZ, kept within the
// hull's height; the body there into *pBody.
bool bDisplacing(const TopoDS_Shape &oHull, const Box &oBox, double dTarget,
                 double dEps, double *pdZ, Body *pBody, std::string *psWhy) {
  double &dZ = *pdZ;
  double dLow = oBox.adLow[2], dHigh = oBox.adHigh[2];
  for (int i = 0; i < nDisplacementSteps; ++i) {
    if (!bBodyBelow(oHull, oBox, dZ, dEps, pBody, psWhy)) return false;
    const double dError = pBody->dVolume - dTarget;
    if (std::fabs(dError) <= dEps * dTarget) return true;
    (dError < 0.0 ? dLow : dHigh) = dZ;
    double dNext = pBody->dAw > 0.0 ? dZ - dError / pBody->dAw : dLow - 1.0;
    if (!(dNext > dLow && dNext < dHigh)) dNext = 0.5 * (dLow + dHigh);
    dZ = dNext;
  }
  *psWhy = "the search for the displacement's waterline did not settle";
  return false;
}

}  // namespace

CadSurface::CadSurface(const TopoDS_Shape &oModel, double dEps)
    : oModel_(oModel), dEps_(dEps) {}

bool CadSurface::bBodyBelow(const double adG[3], double dHeel, double dTrim,
                            double dH, PoseBody *pBody,
                            std::string *psWhy) const {
  // G to the origin, then the heel about x and the trim about y; the
  // product applies its right-hand factor first.
  gp_Trsf oToG, oHeel, oTrim;
  oToG.SetTranslation(gp_Vec(-adG[0], -adG[1], -adG[2]));
  oHeel.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), dHeel);
  oTrim.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), dTrim);
  const TopoDS_Shape oPosed =
      oModel_.Moved(TopLoc_Location(oTrim * oHeel * oToG));
  try {
    Body oBody;
    if (!kelvaron::bBodyBelow(oPosed, BoxOf(oPosed, false), dH, dEps_, &oBody,
                              psWhy, false)) {
      return false;
    }
    *pBody = oBody.oPose;
    return true;
  } catch (const Standard_Failure &oFailure) {
    *psWhy =
        std::string("the CAD kernel failed: ") + oFailure.GetMessageString();
    return false;
  }
}

TopoDS_Shape ShapeInModelFrame(const TopoDS_Shape &oShape,
                               const HullFrame &oFrame, bool bMirror) {
  // Athwartships is up x forward: the turn never mirrors, as the model's.
  const gp_Dir oX = DirectionOf(oFrame.nForward), oZ = DirectionOf(oFrame.nUp);
  const gp_Dir oY = oZ.Crossed(oX);
  const double s = dMetresPer(oFrame.nUnits);
  gp_Trsf oTurn;
  oTurn.SetValues(s * oX.X(), s * oX.Y(), s * oX.Z(), 0.0, s * oY.X(),
                  s * oY.Y(), s * oY.Z(), 0.0, s * oZ.X(), s * oZ.Y(),
                  s * oZ.Z(), 0.0);
  const TopoDS_Shape oTurned =
      BRepBuilderAPI_Transform(oShape, oTurn, Standard_True).Shape();
  if (!bMirror) return oTurned;
  gp_Trsf oMirror;
  oMirror.SetMirror(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)));
  BRepBuilderAPI_Sewing oSewing(dSewingFraction *
                                BoxOf(oTurned, false).dSize());
  oSewing.Add(oTurned);
  oSewing.Add(
      BRepBuilderAPI_Transform(oTurned, oMirror, Standard_True).Shape());
  oSewing.Perform();
  return oSewing.SewedShape();
}

bool bExactHydrostatics(const TopoDS_Shape &oShape, const HullFrame &oFrame,
                        const HullFloat &oFloat,
                        const Hydrostatics &oTessellated, double dEps,
                        Hydrostatics *pHull, std::string *psWhy) {
  const bool abEvery[3] = {true, true, true};
  const Box oBox = ExtentOf(oShape, abEvery);
  const double dScale = dMetresPer(oFrame.nUnits) * dUpSign(oFrame);
  Body oBody;
  double dZ = (oFloat.nBy == FloatBy::kWaterline ? oFloat.dValue
                                                 : oTessellated.dWaterline) *
              dScale;
  if (oFloat.nBy == FloatBy::kDisplacement) {
    if (!bDisplacing(oShape, oBox, oFloat.dValue, dEps, &dZ, &oBody, psWhy)) {
      return false;
    }
  } else {
    if (oFloat.nBy == FloatBy::kDraft) dZ = oBox.adLow[2] + oFloat.dValue;
    if (!bBodyBelow(oShape, oBox, dZ, dEps, &oBody, psWhy)) return false;
  }
  Hydrostatics &o = *pHull;
  o = oTessellated;
  o.dLwl = oBody.oWater.adHigh[0] - oBody.oWater.adLow[0];
  o.dBwl = oBody.oWater.adHigh[1] - oBody.oWater.adLow[1];
  o.dLoa = oBox.adHigh[0] - oBox.adLow[0];
  o.dBoa = oBox.adHigh[1] - oBox.adLow[1];
  o.dTc = dZ - oBox.adLow[2];
  o.dAw = oBody.dAw;
  o.dDisplV = oBody.dVolume;
  o.dWettedArea = oBody.dWetted;
  const double dMid = 0.5 * (oBody.oWater.adLow[0] + oBody.oWater.adHigh[0]);
  o.dLcb = 100.0 * (oBody.dXB - dMid) / o.dLwl;
  o.dLcf = 100.0 * (oBody.dXF - dMid) / o.dLwl;
  double dX = 0.0;
  if (!bLargestSection(oShape, oBox, dZ, oBody, oTessellated.dXAx + dMid,
                       std::sqrt(dEps) * o.dLwl, dEps, &o.dAx, &dX)) {
    *psWhy = "the sections across the hull could not be cut";
    return false;
  }
  o.dXAx = dX - dMid;
  SetFormCoefficients(&o);
  o.dWaterline = dZ / dScale;
  // The volume the check names is the one printed, not the tessellation's.
  for (SurfaceCheck &oCheck : o.aoChecks) {
    if (oCheck.sName != "facing outward") continue;
    char ach[64];
    std::snprintf(ach, sizeof ach, "yes (volume %.6g m3)", o.dDisplV);
    oCheck.sResult = ach;
  }
  o.dBowInFile =
      oBox.adHigh[0] /
      (dMetresPer(oFrame.nUnits) *
       (DirectionOf(oFrame.nForward).X() + DirectionOf(oFrame.nForward).Y()));
  return true;
}

}  // namespace kelvaron
