"""Reads a grid written by ptk_plot3d back with VTK's Plot3D reader.

Usage: plot3d_vtk.py <bin dir>. Builds a grid of 4 x 2 x 3 points in three
dimensions (two sets per level, three levels), writes it with ptk_plot3d and
checks that vtkMultiBlockPLOT3DReader (ASCII, multi-grid, no byte counts, no
iblanks) finds one block of the same sizes with the same coordinates.
Exits 77 (skipped) when the vtk module cannot be imported.
"""
import os
import subprocess
import sys
import tempfile

try:
    import vtk
except ImportError:
    print("SKIPPED: the python3 vtk module (package python3-vtk9) is not installed")
    sys.exit(77)

ni, nj, nk = 4, 2, 3


def coordinates(i, j, k):
    # Values that "%g" writes exactly.
    return (0.5 * i - 1.0, 0.25 * j + 2.0 * k, 1.5 * k - 0.125 * i)


def main():
    tool = os.path.join(sys.argv[1], "ptk_plot3d")
    sets = []
    for k in range(nk):
        for j in range(nj):
            sets.append("".join("%g %g %g\n" % coordinates(i, j, k) for i in range(ni)))
    data = "&\n".join(sets)
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "grid.xyz")
        run = subprocess.run([tool, "-n", str(nk), "-o", path], input=data.encode(), capture_output=True)
        if run.returncode != 0:
            sys.exit("ptk_plot3d failed: %d %s" % (run.returncode, run.stderr.decode()))
        reader = vtk.vtkMultiBlockPLOT3DReader()
        reader.SetXYZFileName(path)
        reader.BinaryFileOff()
        reader.MultiGridOn()
        reader.HasByteCountOff()
        reader.IBlankingOff()
        reader.TwoDimensionalGeometryOff()
        reader.Update()
        blocks = reader.GetOutput()
        if blocks.GetNumberOfBlocks() != 1:
            sys.exit("expected 1 block, read %d" % blocks.GetNumberOfBlocks())
        grid = blocks.GetBlock(0)
        if grid is None:
            sys.exit("the reader found no grid")
        dims = grid.GetDimensions()
        if tuple(dims) != (ni, nj, nk):
            sys.exit("expected sizes %s, read %s" % ((ni, nj, nk), tuple(dims)))
        points = grid.GetPoints()
        if points.GetNumberOfPoints() != ni * nj * nk:
            sys.exit("expected %d points, read %d" % (ni * nj * nk, points.GetNumberOfPoints()))
        n = 0
        for k in range(nk):
            for j in range(nj):
                for i in range(ni):
                    got = points.GetPoint(n)
                    want = coordinates(i, j, k)
                    if any(abs(a - b) > 1e-12 for a, b in zip(got, want)):
                        sys.exit("point (%d %d %d): expected %s, read %s" % (i, j, k, want, got))
                    n += 1
    print("VTK read %d x %d x %d points back" % (ni, nj, nk))


main()
