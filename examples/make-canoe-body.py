#!/usr/bin/env python3
"""Writes examples/canoe-body.obj: a closed canoe body of 10 m on the
waterline for trying kelvaron-hull. Its half-breadth is
    y = B/2 (1 - |2x/L|^p) (1 - (-z/T)^q)   below the waterline (z < 0),
    y = B/2 (1 - |2x/L|^p)                  above it, up to the deck at F,
with a finer entry (p = 1.1 forward) than run (p = 1.6 aft), so that the
centre of buoyancy lies aft of amidships. Cp = p/(p+1) per half, Cm =
q/(q+1). Metres, +x forward, +z up."""
import sys

L, B, T, F = 10.0, 3.2, 0.55, 0.8
P_FWD, P_AFT, Q = 1.1, 1.6, 2.2
NX, NZ, NF = 80, 16, 3


def half_breadth(xi, zeta):
    p = P_FWD if xi > 0 else P_AFT
    plan = 1.0 - abs(xi) ** p
    return 0.5 * B * plan * (1.0 - zeta ** Q) if zeta > 0 else 0.5 * B * plan


def main(path):
    # Stations from aft (xi -1) to forward (+1); heights from the keel
    # (zeta 1, z = -T) up to the waterline and on to the deck.
    xis = [-1.0 + 2.0 * i / NX for i in range(NX + 1)]
    zs = [-T + T * k / NZ for k in range(NZ + 1)] + \
         [F * k / NF for k in range(1, NF + 1)]
    verts, index = [], {}

    def vert(x, y, z):
        key = (round(x, 9), round(y, 9), round(z, 9))
        if key not in index:
            index[key] = len(verts) + 1
            verts.append(key)
        return index[key]

    faces = []
    for side in (1.0, -1.0):
        for i in range(NX):
            for k in range(len(zs) - 1):
                quad = []
                for (a, b) in ((i, k), (i + 1, k), (i + 1, k + 1), (i, k + 1)):
                    z = zs[b]
                    zeta = -z / T if z < 0 else 0.0
                    y = side * half_breadth(xis[a], zeta)
                    quad.append(vert(0.5 * L * xis[a], y, z))
                # Outward normals on both sides.
                faces += ([(quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])]
                          if side < 0 else
                          [(quad[0], quad[2], quad[1]), (quad[0], quad[3], quad[2])])
    # The deck closes the body at z = F.
    for i in range(NX):
        a = [vert(0.5 * L * xis[j], s * half_breadth(xis[j], 0.0), F)
             for j, s in ((i, 1), (i + 1, 1), (i + 1, -1), (i, -1))]
        faces += [(a[0], a[2], a[1]), (a[0], a[3], a[2])]
    faces = [f for f in faces if len(set(f)) == 3]
    with open(path, "w") as out:
        out.write("# Kelvaron example canoe body, 10 m on the waterline; "
                  "examples/make-canoe-body.py wrote it\n")
        for (x, y, z) in verts:
            out.write(f"v {x:.6f} {y:.6f} {z:.6f}\n")
        for f in faces:
            out.write("f %d %d %d\n" % f)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "examples/canoe-body.obj")
