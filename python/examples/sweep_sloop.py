"""The example sloop over prismatic coefficient and waterline length: the total
resistance at its Froude number (so at a speed that grows with the length)
for every combination, printed, and plotted when matplotlib is installed.

    python3 python/examples/sweep_sloop.py [sloop.kvp] [picture.png]
"""

import pathlib
import sys

import numpy as np

import kelvaron

oHere = pathlib.Path(__file__).resolve()
sProject = sys.argv[1] if len(sys.argv) > 1 else \
    oHere.parents[2] / "examples" / "sloop.kvp"
sPicture = sys.argv[2] if len(sys.argv) > 2 else "sweep_sloop.png"

p = kelvaron.read_project(sProject)
# The regression's whole Cp range, and Lwl (in the file's units, metres
# here) from 80 to 120 % of the design's; the length over all follows the
# waterline, or a longer waterline would be refused as longer than Loa.
adCp = np.linspace(0.52, 0.60, 41)
adLwl = np.linspace(0.8, 1.2, 41) * p.hull.Lwl
aadLwl, aadCp = np.meshgrid(adLwl, adCp)          # [Cp, Lwl]
dOverhang = p.hull.Loa / p.hull.Lwl
oSweep = kelvaron.sweep(p, mode="rows", Cp=aadCp.ravel(), Lwl=aadLwl.ravel(),
                        Loa=dOverhang * aadLwl.ravel())
adTotal = oSweep.total.reshape(aadCp.shape)
# At one Froude number a longer hull sails faster: V = Fn sqrt(g Lwl).
oGrid = kelvaron.optimum(p)
dFroude = oGrid.froude

nCp, nLwl = np.unravel_index(np.nanargmin(adTotal), adTotal.shape)
print(f"{p.system.ProjectName}: total resistance at Froude {dFroude:.3f}")
print(f"{np.isnan(adTotal).sum()} of {adTotal.size} designs "
      f"refused by the hull check (codes {sorted(set(oSweep.code.ravel()) - {0})})")
print(f"least: {adTotal[nCp, nLwl]:.1f} N at Cp {adCp[nCp]:.4f}, "
      f"Lwl {adLwl[nLwl]:.3f}")
print("  Cp \\ Lwl" + "".join(f"{d:9.2f}" for d in adLwl[::8]))
for i in range(0, adCp.size, 8):
    print(f"  {adCp[i]:.4f}  " + "".join(f"{d:9.1f}" for d in adTotal[i, ::8]))

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    print("matplotlib is not installed (apt-get install python3-matplotlib): "
          "no picture")
    sys.exit(0)

oFigure, oAxes = plt.subplots(figsize=(8, 5.5))
oMesh = oAxes.pcolormesh(adLwl, adCp, adTotal, shading="nearest",
                         cmap="viridis")
oFigure.colorbar(oMesh, ax=oAxes, label="total resistance (N)")
oContours = oAxes.contour(adLwl, adCp, adTotal, colors="white",
                          linewidths=0.6, levels=10)
oAxes.clabel(oContours, fmt="%.0f", fontsize=7)
oAxes.plot(p.hull.Lwl, p.hull.Cp, "r+", markersize=12, label="design")
oAxes.plot(adLwl[nLwl], adCp[nCp], "wo", markerfacecolor="none",
           label="least")
oAxes.set_xlabel("Lwl (" + ("m" if p.system.InputUnits == "Metric" else "in")
                 + ")")
oAxes.set_ylabel("prismatic coefficient Cp")
oAxes.set_title(f"{p.system.ProjectName}: total resistance at Fn "
                f"{dFroude:.3f} (blank: outside the regression)")
oAxes.legend(loc="lower right")
oFigure.tight_layout()
oFigure.savefig(sPicture, dpi=110)
print(f"picture: {sPicture}")
