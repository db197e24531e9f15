#!/bin/sh
# Runs plot3d_vtk.py with a python3 that has the vtk module: the one on PATH,
# else the system's (the distribution's python3-vtk9 installs there). Without
# one the test is skipped (status 77) with a notice.
here=$(dirname "$0")
for py in python3 /usr/bin/python3; do
    if command -v "$py" >/dev/null 2>&1 && "$py" -c 'import vtk' >/dev/null 2>&1; then
        exec "$py" "$here/plot3d_vtk.py" "$1"
    fi
done
echo "SKIPPED: no python3 with the vtk module (package python3-vtk9); the Plot3D file is not checked with VTK"
exit 77
