// Placement of camber points where ptk_blade_camber's march cannot be relied
// on: dense sections, sides of unequal point counts, turned sections, rounded
// or noisy coordinates, repeated points.
//
// A placed camber point is a true camber point of the two sides: it lies in
// the middle, to within the march's tolerance, of a cut across the profile
// perpendicular to the camber line (next to an open trailing edge whose base
// is not, where such a cut would leave through the base: parallel to the
// base), whose crossings lie on the two sides (between their points, never on
// a piece's continuation beyond them). See camber_placement.cpp for how the
// points are found.
#pragma once

#include <array>
#include <vector>

#include "framework/points.h"

namespace ptk {

// One camber point: position, thickness and camber angle (radians).
struct CamberPoint {
    double x = 0.0;
    double y = 0.0;
    double thickness = 0.0;
    double angle = 0.0;
};

// The two sides of a section and its camber points, n entries each (n, the
// larger side count).
struct CamberPair {
    ConstSetView A, B;  // the two sides, both from the leading to the trailing edge
    int nA = 0, nB = 0, n = 0;
    std::vector<CamberPoint> camber;
    std::vector<std::array<double, 3>> normal;  // across the profile at each point
    std::vector<double> arc;                    // cumulative length along the longer side
    std::vector<int> converged;                 // set for every placed point
};

// Whether every point first .. n-2 of pair w is set, defined (no undefined
// number, no zero normal) and lies between the sides along its normal: the
// line meets both sides between their points, on either side of it.
bool everyPointBetweenSides(const CamberPair& w, int first);

// Places camber points first .. n-2 of a pair whose points 0 .. first-1 (the
// leading edge) and n-1 (the trailing edge) are set, and sets the flag of
// each point placed; a point it cannot place keeps its flag 0. The camber
// angles of the edge points are set from the placed line as well. Angles
// and normals turn with the section.
void placeCamberPoints(CamberPair& w, int first, double tol);

// Where the line through c with direction v meets side P of n points (at
// least four; on the cubic pieces through them, between two points) nearest
// to c, looked for out from segment hint; false where it meets none.
bool sideCrossing(ConstSetView P, int n, int hint, const double* c, const double* v, double* q);

}  // namespace ptk
