// The canoe body's values from the CAD kernel's exact surfaces rather
// than from a tessellation: the body below the waterline cut out of the
// hull and closed with the waterplane, its volume, areas and sections
// integrated over the surfaces themselves.
#ifndef KELVARON_TOOLS_CAD_EXACT_H_
#define KELVARON_TOOLS_CAD_EXACT_H_

#include <kelvaron/hydrostatics.h>
#include <kelvaron/stability.h>

#include <TopoDS_Shape.hxx>
#include <string>

namespace kelvaron {

// The file's shape turned and scaled into the model's frame (metres, x
// forward, y to port, z up), mirrored about the centre plane and joined
// to its mirror image when bMirror.
TopoDS_Shape ShapeInModelFrame(const TopoDS_Shape &oShape,
                               const HullFrame &oFrame, bool bMirror);

// The values of the hull oShape (model frame, as above) floating as oFloat,
// integrated to the relative error dEps, the largest section and a
// displacement's waterline sought as closely. oTessellated: the same hull's
// values from a tessellation, whose checks, bow and triangle count are
// kept and whose waterline and largest section start the searches. false
// (and why) when the surfaces give no closed body below the waterline.
bool bExactHydrostatics(const TopoDS_Shape &oShape, const HullFrame &oFrame,
                        const HullFloat &oFloat,
                        const Hydrostatics &oTessellated, double dEps,
                        Hydrostatics *pHull, std::string *psWhy);

// The hull's exact surface (model frame) in any pose, for the stability
// curve: the body below the waterplane cut out and closed as upright,
// integrated to the relative error dEps.
class CadSurface : public ExactSurface {
 public:
  CadSurface(const TopoDS_Shape &oModel, double dEps);
  bool bBodyBelow(const double adG[3], double dHeel, double dTrim, double dH,
                  PoseBody *pBody, std::string *psWhy) const override;

 private:
  TopoDS_Shape oModel_;
  double dEps_;
};

}  // namespace kelvaron

#endif  // KELVARON_TOOLS_CAD_EXACT_H_
