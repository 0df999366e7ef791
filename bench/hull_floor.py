"""The hull tool's floor: a binary STL read with numpy and its enclosed
volume summed from the triangles' signed volumes (the divergence theorem:
each triangle and the origin span a tetrahedron of a.(b x c)/6).

    /usr/bin/python3 bench/hull_floor.py HULL.stl      prints the volume
    /usr/bin/python3 bench/hull_floor.py --make N HULL.stl
        writes a closed, outward-facing ellipsoid of about N triangles
        (10 m long, 3 m beam, 2 m deep), the benchmark's hull
"""
import sys

import numpy as np


def read_volume(sName):
    with open(sName, "rb") as f:
        aBytes = f.read()
    nCount = int(np.frombuffer(aBytes, "<u4", 1, 80)[0])
    aRecord = np.dtype([("normal", "<f4", 3), ("corner", "<f4", (3, 3)),
                        ("attribute", "<u2")])
    aCorner = np.frombuffer(aBytes, aRecord, nCount, 84)["corner"]
    aCorner = aCorner.astype(np.float64)
    a, b, c = aCorner[:, 0], aCorner[:, 1], aCorner[:, 2]
    return float(np.einsum("ij,ij->i", a, np.cross(b, c)).sum() / 6.0)


def make_ellipsoid(nTriangles, sName):
    # Rings from bow to stern, nAround points each, closed by a point at
    # either end: 2 * nAround * (nRings - 1) triangles.
    nRings = max(3, int(round((nTriangles / 4) ** 0.5)))
    nAround = max(3, int(round(nTriangles / (2 * (nRings - 1)))))
    aTheta = np.linspace(0.0, np.pi, nRings + 1)[1:-1]
    aPhi = np.linspace(0.0, 2.0 * np.pi, nAround, endpoint=False)
    t, p = np.meshgrid(aTheta, aPhi, indexing="ij")
    aRing = np.stack([5.0 * np.cos(t), 1.5 * np.sin(t) * np.cos(p),
                      1.0 * np.sin(t) * np.sin(p)], -1).reshape(-1, 3)
    aVertex = np.concatenate([[[5.0, 0.0, 0.0]], aRing, [[-5.0, 0.0, 0.0]]])
    j = np.arange(nAround)

    def at(i, k):
        return 1 + i * nAround + k % nAround

    aTri = [np.stack([np.zeros(nAround, int), at(0, j), at(0, j + 1)], -1)]
    for i in range(nRings - 2):
        aTri.append(np.stack([at(i + 1, j + 1), at(i, j + 1), at(i, j)], -1))
        aTri.append(np.stack([at(i + 1, j), at(i + 1, j + 1), at(i, j)], -1))
    nLast = len(aVertex) - 1
    aTri.append(np.stack([at(nRings - 2, j + 1), at(nRings - 2, j),
                          np.full(nAround, nLast)], -1))
    aTri = np.concatenate(aTri)
    aRecord = np.zeros(len(aTri), [("normal", "<f4", 3),
                                   ("corner", "<f4", (3, 3)),
                                   ("attribute", "<u2")])
    aRecord["corner"] = aVertex.astype(np.float32)[aTri]
    with open(sName, "wb") as f:
        f.write(b" " * 80 + np.uint32(len(aTri)).tobytes() + aRecord.tobytes())


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--make":
        make_ellipsoid(int(sys.argv[2]), sys.argv[3])
    else:
        print(f"{read_volume(sys.argv[1]):.6g}")
