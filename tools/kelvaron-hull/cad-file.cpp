// CAD surfaces through the CAD kernel: the file's shapes, sewn into one
// shell where their faces meet, tessellated (each face's triangles turned
// as the face faces) for the checks and the drawing, and their values
// taken from the exact surfaces, or from finer tessellations where those
// close no body.
#include <kelvaron/hull-report.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESModel.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_SequenceOfAsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "cad-exact.h"
#include "hull-file.h"

namespace kelvaron {
namespace {

// The relative error the exact surfaces' integrals are taken to, and the
// tessellations at the most where they cannot be used.
constexpr double dExactEps = 1e-10;
// The stability curve's integrals: each angle's equilibrium settles where
// the residuals fall below 1e-10 of the volume and the length.
constexpr double dCurveEps = 1e-12;
constexpr int nCadSteps = 4;
constexpr std::size_t nCadTriangles = 1500000;

// The kernel's readers report to its messenger, on the console unless
// its printers go.
void Silence() {
  const Handle(Message_Messenger) &oMessenger = Message::DefaultMessenger();
  while (!oMessenger->Printers().IsEmpty()) {
    oMessenger->RemovePrinter(oMessenger->Printers().First());
  }
}

// The length unit a STEP file declares by name ("MILLI" "METRE", "INCH").
bool bStepUnit(const std::string &sName, HullUnits *pnUnits) {
  std::string s;
  for (char ch : sName) s += static_cast<char>(std::toupper(ch));
  const bool bMetre = s.find("METRE") != std::string::npos ||
                      s.find("METER") != std::string::npos;
  *pnUnits =
      s.find("INCH") != std::string::npos ? HullUnits::kInch
      : s.find("FOOT") != std::string::npos ||
              s.find("FEET") != std::string::npos
          ? HullUnits::kFoot
      : bMetre && s.find("MILLI") != std::string::npos ? HullUnits::kMillimetre
      : bMetre && s.find("CENTI") != std::string::npos ? HullUnits::kCentimetre
                                                       : HullUnits::kMetre;
  return bMetre || *pnUnits != HullUnits::kMetre;
}

// IGES's unit flag: 1 inch, 2 mm, 4 foot, 6 m, 10 cm (others are no
// yacht's, read in metres).
HullUnits IgesUnit(int nFlag) {
  switch (nFlag) {
    case 1:
      return HullUnits::kInch;
    case 2:
      return HullUnits::kMillimetre;
    case 4:
      return HullUnits::kFoot;
    case 10:
      return HullUnits::kCentimetre;
    default:
      return HullUnits::kMetre;
  }
}

// The kernel gives the shapes in its session's unit: the file's own, so
// that the waterline and the bow are in the units the file is written in.
void UseUnit(HullUnits nUnits) {
  static const char *const apch[] = {"M", "MM", "CM", "INCH", "FT"};
  Interface_Static::SetCVal("xstep.cascade.unit",
                            apch[static_cast<int>(nUnits)]);
}

bool bReadShape(const std::string &sName, HullFormat nFormat,
                TopoDS_Shape *pShape, HullUnits *pnUnits,
                std::string *psMessage) {
  IFSelect_ReturnStatus nStatus;
  if (nFormat == HullFormat::kIges) {
    IGESControl_Controller::Init();
    IGESControl_Reader oReader;
    nStatus = oReader.ReadFile(sName.c_str());
    if (nStatus == IFSelect_RetDone) {
      *pnUnits = IgesUnit(oReader.IGESModel()->GlobalSection().UnitFlag());
      UseUnit(*pnUnits);
      oReader.TransferRoots();
      *pShape = oReader.OneShape();
    }
  } else {
    STEPControl_Controller::Init();
    STEPControl_Reader oReader;
    nStatus = oReader.ReadFile(sName.c_str());
    if (nStatus == IFSelect_RetDone) {
      TColStd_SequenceOfAsciiString asLength, asAngle, asSolid;
      oReader.FileUnits(asLength, asAngle, asSolid);
      *pnUnits = HullUnits::kMetre;
      if (asLength.Length() > 0) {
        bStepUnit(asLength.First().ToCString(), pnUnits);
      }
      UseUnit(*pnUnits);
      static const double adMillimetres[] = {1000.0, 1.0, 10.0, 25.4, 304.8};
      oReader.SetSystemLengthUnit(adMillimetres[static_cast<int>(*pnUnits)]);
      oReader.TransferRoots();
      *pShape = oReader.OneShape();
    }
  }
  if (nStatus != IFSelect_RetDone) {
    *psMessage =
        std::string("not a readable ") + pchFormatName(nFormat) + " file";
    return false;
  }
  if (pShape->IsNull()) {
    *psMessage =
        std::string("no surface in the ") + pchFormatName(nFormat) + " file";
    return false;
  }
  return true;
}

void AddFace(const TopoDS_Face &oFace, HullMesh *pMesh) {
  TopLoc_Location oLocation;
  const Handle(Poly_Triangulation) oTris =
      BRep_Tool::Triangulation(oFace, oLocation);
  if (oTris.IsNull()) return;
  const gp_Trsf oMove = oLocation.Transformation();
  const std::uint32_t nFirst =
      static_cast<std::uint32_t>(pMesh->adVertex.size() / 3);
  for (Standard_Integer i = 1; i <= oTris->NbNodes(); ++i) {
    const gp_Pnt oP = oTris->Node(i).Transformed(oMove);
    pMesh->adVertex.insert(pMesh->adVertex.end(), {oP.X(), oP.Y(), oP.Z()});
  }
  const bool bReversed = oFace.Orientation() == TopAbs_REVERSED;
  for (Standard_Integer i = 1; i <= oTris->NbTriangles(); ++i) {
    Standard_Integer a, b, c;
    oTris->Triangle(i).Get(a, b, c);
    if (bReversed) std::swap(b, c);
    for (Standard_Integer n : {a, b, c}) {
      pMesh->anTriangle.push_back(nFirst + static_cast<std::uint32_t>(n - 1));
    }
  }
}

// The shape's faces tessellated to the chord's distance dChord and the
// angle dAngle (rad) between neighbours, as one mesh.
void Tessellate(const TopoDS_Shape &oShape, double dChord, double dAngle,
                HullMesh *pMesh) {
  BRepTools::Clean(oShape);
  BRepMesh_IncrementalMesh oMesher(oShape, dChord, Standard_False, dAngle,
                                   Standard_False);
  pMesh->adVertex.clear();
  pMesh->anTriangle.clear();
  for (TopExp_Explorer oFaces(oShape, TopAbs_FACE); oFaces.More();
       oFaces.Next()) {
    AddFace(TopoDS::Face(oFaces.Current()), pMesh);
  }
}

// The printed values alone, without the comments.
std::string sPrinted(const Hydrostatics &oHull, const HullFrame &oFrame) {
  std::string s = FormatHullData(oHull, oFrame);
  s.resize(s.find(';'));
  return s;
}

std::string sAgreement(const Hydrostatics &oFrom, const Hydrostatics &oTo,
                       const HullFrame &oFrame) {
  return sPrinted(oFrom, oFrame) == sPrinted(oTo, oFrame)
             ? std::string("the values stay as printed")
             : "they changed by up to " + sLargestChange(oFrom, oTo) +
                   " of a value";
}

// The values from the exact surfaces, twice, the second time to
// tolerances a hundred times finer; false and why where they close no
// body below the waterline.
bool bExactValues(const TopoDS_Shape &oShape, const HullFrame &oFrame,
                  const HullFloat &oFloat, Hydrostatics *pHull,
                  TopoDS_Shape *pModel, std::string *psNote,
                  std::string *psWhy) {
  try {
    const TopoDS_Shape oModel =
        ShapeInModelFrame(oShape, oFrame, pHull->bMirrored);
    *pModel = oModel;
    Hydrostatics oCoarse, oFine;
    if (!bExactHydrostatics(oModel, oFrame, oFloat, *pHull, dExactEps, &oCoarse,
                            psWhy) ||
        !bExactHydrostatics(oModel, oFrame, oFloat, *pHull, 1e-2 * dExactEps,
                            &oFine, psWhy)) {
      return false;
    }
    char ach[160];
    std::snprintf(ach, sizeof ach,
                  "; surface: exact from the B-rep, integrated to %.0e and "
                  "again to %.0e: ",
                  dExactEps, 1e-2 * dExactEps);
    *psNote = ach + sAgreement(oCoarse, oFine, oFrame) +
              " (checks and lines on " + std::to_string(pHull->nTrianglesUsed) +
              " triangles)";
    *pHull = oFine;
    return true;
  } catch (const Standard_Failure &oFailure) {
    *psWhy =
        std::string("the CAD kernel failed: ") + oFailure.GetMessageString();
    return false;
  }
}

// The values from ever finer tessellations: the chord a quarter each
// time (which halves the triangles' size), until the printed values stay
// or the mesh is as large as a mesh file may sensibly be.
void RefinedValues(const TopoDS_Shape &oShape, const HullFrame &oFrame,
                   const HullFloat &oFloat, double dChord, double dAngle,
                   const std::string &sWhy, HullMesh *pMesh,
                   Hydrostatics *pHull, std::string *psNote) {
  std::string sHow = "finer, the values changed";
  for (int nStep = 1; nStep < nCadSteps; ++nStep) {
    dChord *= 0.25;
    dAngle = std::fmax(0.5 * dAngle, 0.02);
    Tessellate(oShape, dChord, dAngle, pMesh);
    const Hydrostatics oLast = *pHull;
    *pHull = ComputeHydrostatics(*pMesh, oFrame, oFloat);
    if (pHull->nFault != HullFault::kNone) return;
    sHow = "finer, " + sAgreement(oLast, *pHull, oFrame);
    if (sPrinted(oLast, oFrame) == sPrinted(*pHull, oFrame) ||
        pMesh->anTriangle.size() / 3 > nCadTriangles) {
      break;
    }
  }
  *psNote = "; surface: tessellated, " +
            std::to_string(pMesh->anTriangle.size() / 3) + " triangles (" +
            sWhy + "); " + sHow;
}

std::string sExponent(double d) {
  char ach[16];
  std::snprintf(ach, sizeof ach, "%.0e", d);
  return ach;
}

// The stability curve on the exact surface; a failure of the kernel is a
// curve's fault.
StabilityCurve ExactCurve(const TopoDS_Shape &oModel, const HullMesh &oMesh,
                          const HullFrame &oFrame, const HullFloat &oFloat,
                          const StabilityOptions &oOptions,
                          const Hydrostatics &oUpright) {
  const CadSurface oSurface(oModel, dCurveEps);
  return ComputeStability(oMesh, oFrame, oFloat, oOptions, oUpright, oSurface);
}

}  // namespace

bool ReadCadHull(const std::string &sName, HullFormat nFormat,
                 HullFrame *pFrame, const HullFloat &oFloat, HullMesh *pMesh,
                 Hydrostatics *pHull, std::string *psNote,
                 std::string *psMessage, const StabilityOptions *pCurveOptions,
                 StabilityCurve *pCurve) {
  try {
    Silence();
    TopoDS_Shape oShape;
    HullUnits nUnits = HullUnits::kMetre;
    if (!bReadShape(sName, nFormat, &oShape, &nUnits, psMessage)) return false;
    const HullUnits nGiven = pFrame->nUnits;
    pFrame->nUnits = nUnits;
    pFrame->bDeclaredUnits = true;
    const HullFrame &oFrame = *pFrame;
    Bnd_Box oBox;
    BRepBndLib::Add(oShape, oBox);
    if (oBox.IsVoid()) {
      *psMessage = "no surface in the file";
      return false;
    }
    const double dSize = std::sqrt(oBox.SquareExtent());
    // Faces written one by one share their edges only once sewn; then the
    // tessellation puts the same points on both sides of an edge.
    BRepBuilderAPI_Sewing oSewing(1e-6 * dSize);
    oSewing.Add(oShape);
    oSewing.Perform();
    const TopoDS_Shape oSewn = oSewing.SewedShape();
    if (!oSewn.IsNull()) oShape = oSewn;
    const double dChord = 1e-3 * dSize, dAngle = 0.1;
    Tessellate(oShape, dChord, dAngle, pMesh);
    *pHull = ComputeHydrostatics(*pMesh, oFrame, oFloat);
    // A fault of the surface shows on its tessellation.
    if (pHull->nFault != HullFault::kNone) return true;
    std::string sWhy;
    TopoDS_Shape oModel;
    const bool bExact =
        bExactValues(oShape, oFrame, oFloat, pHull, &oModel, psNote, &sWhy);
    if (!bExact) {
      RefinedValues(oShape, oFrame, oFloat, dChord, dAngle, sWhy, pMesh, pHull,
                    psNote);
    }
    if (pCurveOptions != nullptr && pCurve != nullptr) {
      *pCurve = bExact
                    ? ExactCurve(oModel, *pMesh, oFrame, oFloat, *pCurveOptions,
                                 *pHull)
                    : ComputeStability(*pMesh, oFrame, oFloat, *pCurveOptions);
      pCurve->sSurface =
          bExact
              ? "; stability: on the exact surface, each angle from its "
                "tessellation's equilibrium, integrated to " +
                    sExponent(dCurveEps)
              : "; stability: on the tessellation, " +
                    std::to_string(pMesh->anTriangle.size() / 3) + " triangles";
    }
    if (nGiven != nUnits) {
      *psNote += std::string("\n; units: ") + pchUnitsName(nUnits) +
                 ", as the file declares them (the units given, " +
                 pchUnitsName(nGiven) + ", are not used for IGES and STEP)";
    }
  } catch (const Standard_Failure &oFailure) {
    *psMessage = std::string("the CAD kernel could not read it: ") +
                 oFailure.GetMessageString();
    return false;
  }
  return true;
}

}  // namespace kelvaron
