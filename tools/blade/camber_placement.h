// Placement of camber points where ptk_blade_camber's march cannot be relied
// on: dense sections, sides of unequal point counts, rounded or noisy
// coordinates, repeated points.
//
// A placed camber point is a true camber point of the two sides: it lies in
// the middle, to within the march's tolerance, of a cut across the profile
// whose crossings lie on the two sides (between their points, never on a
// piece's continuation beyond them). The cut is perpendicular to the camber
// line: ahead of the thickest point to the segment from the previous camber
// point (the march's own condition, solved by bracketing the angle), aft of
// it to the camber line's tangent, taken from the placed line itself (see
// camber_placement.cpp for why each).
#pragma once

#include <array>
#include <memory>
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

// Places camber points i = first .. n-2 of a pair whose points 0 .. first-1
// (the leading edge) and n-1 (the trailing edge) are set, in order: place(i)
// for each, then refine() once.
class CamberPlacement {
public:
    CamberPlacement(CamberPair& w, int first, double tol);
    ~CamberPlacement();
    CamberPlacement(const CamberPlacement&) = delete;
    CamberPlacement& operator=(const CamberPlacement&) = delete;

    // Places point i after point i - 1 and sets its flag; false, with
    // nothing changed, when no cut puts a point there within tol of the
    // middle.
    bool place(int i);
    // Point i was set by other means (the march): the next place() goes on
    // from it.
    void placedElsewhere(int i);
    // Point i is not placed: the next place() goes on from where the march
    // left it (one step on from point i - 1 along its angle, where that is
    // not defined).
    void notPlaced(int i);
    // Turns the cuts of the points placed aft of the thickest point
    // perpendicular to the tangent of the placed camber line.
    void refine();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace ptk
