// CAD surfaces through the CAD kernel: the file's shapes, sewn into one
// shell where their faces meet, tessellated, and gathered as one mesh with
// each face's triangles turned as the face faces.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <cmath>

#include "hull-file.h"

namespace kelvaron {
namespace {

// The kernel's readers report to its messenger, on the console unless
// its printers go.
void Silence() {
  const Handle(Message_Messenger) &oMessenger = Message::DefaultMessenger();
  while (!oMessenger->Printers().IsEmpty()) {
    oMessenger->RemovePrinter(oMessenger->Printers().First());
  }
}

bool bReadShape(const std::string &sName, HullFormat nFormat,
                TopoDS_Shape *pShape, std::string *psMessage) {
  IFSelect_ReturnStatus nStatus;
  if (nFormat == HullFormat::kIges) {
    IGESControl_Reader oReader;
    nStatus = oReader.ReadFile(sName.c_str());
    if (nStatus == IFSelect_RetDone) {
      oReader.TransferRoots();
      *pShape = oReader.OneShape();
    }
  } else {
    STEPControl_Reader oReader;
    nStatus = oReader.ReadFile(sName.c_str());
    if (nStatus == IFSelect_RetDone) {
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

}  // namespace

bool ReadCadFile(const std::string &sName, HullFormat nFormat,
                 const std::function<bool(const HullMesh &)> &fnEnough,
                 int nMostSteps, HullMesh *pMesh, std::string *psMessage) {
  try {
    Silence();
    TopoDS_Shape oShape;
    if (!bReadShape(sName, nFormat, &oShape, psMessage)) return false;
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
    double dChord = 1e-3 * dSize, dAngle = 0.1;
    for (int nStep = 0; nStep < nMostSteps; ++nStep) {
      BRepTools::Clean(oShape);
      BRepMesh_IncrementalMesh oMesher(oShape, dChord, Standard_False, dAngle,
                                       Standard_False);
      pMesh->adVertex.clear();
      pMesh->anTriangle.clear();
      for (TopExp_Explorer oFaces(oShape, TopAbs_FACE); oFaces.More();
           oFaces.Next()) {
        AddFace(TopoDS::Face(oFaces.Current()), pMesh);
      }
      if (fnEnough(*pMesh)) break;
      // A quarter of the chord's distance halves the triangles' size.
      dChord *= 0.25;
      dAngle = std::fmax(0.5 * dAngle, 0.02);
    }
  } catch (const Standard_Failure &oFailure) {
    *psMessage = std::string("the CAD kernel could not read it: ") +
                 oFailure.GetMessageString();
    return false;
  }
  return true;
}

}  // namespace kelvaron
