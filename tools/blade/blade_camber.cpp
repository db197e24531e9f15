// ptk_blade_camber: camber line, thickness and camber-angle distribution of a
// two-dimensional blade section.
//
// The acted-on sets are taken in pairs, the two sides of the section, both
// running from the leading edge to the trailing edge: the first set of a pair
// is kept, the second triggers the computation, and the separator after the
// first set is dropped. The side whose middle point lies higher is the upper
// (suction) side.
//
// Algorithm: the camber line is marched from the leading edge to the trailing
// edge with a predictor-corrector scheme. Leading-edge points where both
// sides coincide are plain midpoints; the trailing-edge point is the midpoint
// of the two last points. Each further camber point is predicted one step
// along the current camber angle (the step shares the remaining x run in the
// ratio of the arc length along the longer side); the line through it
// perpendicular to the new camber segment is intersected with both sides
// (cubic pieces through neighbouring side points), and the angle correction
// is driven by the difference of the two distances until the point lies
// midway within (total arc length) * eps / 100000. Where the march loses a
// point, or a point it places does not lie midway between the sides along its
// normal, the pair's points are placed by the placement of
// camber_placement.h instead, which does not lean on the corrector, and the
// march is tried again only where that fails. Points that neither places are
// not written; the warnings about them go into the output as comment lines.
//
// Output: the camber line, the thickness and the distribution as separate
// sets, or everything in one ten-column table (-all, -single) whose first
// three columns are what ptk_blade_analysis reads.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/checked_int.h"
#include "geometry/intersections.h"
#include "geometry/points.h"
#include "tools/blade/camber_placement.h"
#include "tools/common/pending_pair.h"

using namespace ptk;

namespace {

// The corrector gives up on a point after this many rounds.
constexpr int kRoundLimit = 100;
// Tries per round with a shorter step or a weaker correction.
constexpr int kTries = 4;
// The intersection search works on cubic pieces of four side points.
constexpr int kMinSidePoints = 4;

struct Options {
    int print_info = 0;              // write the side count lines (-info)
    int draw_all_in_single_set = 0;  // write the camber table instead of sets (-all, -single)
    int draw_camber_line = 0;        // write the camber line set
    int draw_thickness = 0;          // write the thickness set
    int draw_camber_distribution = 0;  // write the camber-angle distribution set
    double spec_eps = 1.0;           // accuracy factor of the corrector (-eps)
};

Options options;
PendingPair state;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-all")) {
        // The table alone: no other option of the tool is looked up.
        options.draw_all_in_single_set = 1;
        return;
    }
    if (getArgNo(argc, argv, "-info")) options.print_info = 1;
    getArgValue(argc, argv, "-eps", "%lf", &options.spec_eps);
    if (getArgNo(argc, argv, "-single")) options.draw_all_in_single_set = 1;
    if (getArgNo(argc, argv, "-camber") || getArgNo(argc, argv, "-ct")) options.draw_camber_line = 1;
    if (getArgNo(argc, argv, "-thickness") || getArgNo(argc, argv, "-ct")) options.draw_thickness = 1;
    if (getArgNo(argc, argv, "-distribution")) options.draw_camber_distribution = 1;
    if (!options.draw_camber_line && !options.draw_thickness && !options.draw_camber_distribution) {
        options.draw_camber_line = 1;
        options.draw_thickness = 1;
        options.draw_camber_distribution = 1;
    }
}

// Only x and y of a side are used.
int setSpecialDim(int, char**, int dim) {
    if (dim < 2 && settings.warnings) msg("Warning: blade_camber: Dimension set to 2.");
    return 2;
}

// The separator after the first set of a pair is dropped.
int printSetSeparator(Output& out, const std::string& separator) {
    state.writeSeparator(out, separator);
    return 1;
}

// Working data of one pair: the sides, the camber points (n entries each)
// and which side is the upper one.
struct Pair : CamberPair {
    int s = 1;  // -1 when B is the upper side, +1 when A is
};

double* coords(CamberPoint& c) { return &c.x; }

void writePair(Output& out, const double* p) {
    out.g(p[0]);
    out.put(' ');
    out.g(p[1]);
    out.put('\n');
}

// What the march reports about a point it gives up on.
struct Loss {
    bool vanished = false;  // a round in which no try met both sides
    double vanished_step = 0.0;
    int round = 0;
};

void report(Output& out, int i, const Loss& loss) {
    if (!settings.warnings) return;
    if (loss.vanished) out.printf("#Camber: Marching step size vanishing i = %d: %d : %g \n", i, kTries, loss.vanished_step);
    out.printf("#Camber No Convergence %d: %d\n", i, loss.round);
}

// One step of the march: places camber point i (between the leading-edge
// points and the trailing edge) midway between the sides, or gives up on it
// and says why in loss.
bool marchPoint(Pair& w, int i, double tol, Loss& loss) {
    std::vector<CamberPoint>& c = w.camber;
    double* normal = w.normal[i].data();
    const int n = w.n;
    double relax = 1.0;
    double corr = 0.0;
    c[i].angle = c[i - 1].angle;
    int round = 0;
    // The step of a round in which no try met both sides; its message waits
    // for the fallback.
    bool vanished = false;
    double vanished_step = 0.0;
    // The camber point as a plane point for the intersection search.
    auto place = [&](double step, double angle) {
        c[i].x = c[i - 1].x + step;
        c[i].y = c[i - 1].y + step * std::tan(angle);
        normal[0] = -(c[i].y - c[i - 1].y);
        normal[1] = c[i].x - c[i - 1].x;
    };
    do {
        double step = (c[n - 1].x - c[i - 1].x) * (w.arc[i] - w.arc[i - 1]) / (w.arc[n - 1] - w.arc[i - 1]);
        // Where the perpendicular meets side A and side B (x and y), and
        // whether the last attempt found each.
        double pA[2], pB[2];
        bool foundA = false, foundB = false;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (attempt > 0) {
                if (attempt % 2 == 1)
                    step = step * 0.75;
                else
                    corr = corr * 0.9;
            }
            if (settings.verbose) settings.verbose->printf("#Camber: Step size i = %d: %d : %g \n", i, attempt, step);
            place(step, c[i].angle + corr);
            const double point[3] = {c[i].x, c[i].y, 0.0};
            foundA = intersectionLineCurve(point, normal, w.A, std::min(i, w.nA - 1), w.nA, pA);
            if (settings.verbose && foundA) {
                settings.verbose->printf("%g %g\n", pA[0], pA[1]);
                settings.verbose->printf("%g %g\n", c[i].x, c[i].y);
            }
            foundB = intersectionLineCurve(point, normal, w.B, std::min(i, w.nB - 1), w.nB, pB);
            if (settings.verbose && foundB) settings.verbose->printf("%g %g\n", pB[0], pB[1]);
            if (foundA && foundB) break;
        }
        if (foundA && foundB) {
            const double dA = calcDistance(pA, coords(c[i]), 2);
            const double dB = calcDistance(pB, coords(c[i]), 2);
            c[i].thickness = std::fabs(dA + dB);
            if (std::fabs(dA - dB) < tol) {
                w.converged[i] = 1;
            } else {
                relax = relax * 0.9;
                corr = corr + relax * 0.5 * std::atan(w.s * (dA - dB) / step);
                if (settings.verbose)
                    settings.verbose->printf("#Camber %d: %d, dist %g, angle %g\n", i, round, dA - dB,
                                             c[i].angle + corr);
            }
        } else {
            vanished = true;
            vanished_step = step;
            place(step, c[i].angle);
            round = kRoundLimit + 9;
        }
        ++round;
    } while (!w.converged[i] && round < kRoundLimit);
    if (w.converged[i]) {
        c[i].angle = c[i].angle + corr;
        return true;
    }
    loss = {vanished, vanished_step, round};
    return false;
}

// Leading-edge and trailing-edge points; returns the first point to march.
int computeCamber(Pair& w) {
    std::vector<CamberPoint>& c = w.camber;
    const ConstSetView A = w.A, B = w.B;
    const int n = w.n;
    // The midpoint of A[i] and B[i], with the vector across the profile.
    auto across = [&](int i) {
        double* normal = w.normal[i].data();
        normal[0] = A[i][0] - B[i][0];
        normal[1] = A[i][1] - B[i][1];
        c[i].x = B[i][0] + normal[0] / 2;
        c[i].y = B[i][1] + normal[1] / 2;
        c[i].thickness = calcLength(normal, 2);
    };

    // Leading edge: points where both sides coincide are midpoints.
    int i = 0;
    for (;;) {
        across(i);
        c[i].angle = 0.0;
        w.converged[i] = 1;
        const bool more = c[i].thickness == 0.0 && i + 1 < w.nB - 1 && i + 1 < w.nA - 1;
        ++i;
        if (!more) break;
    }
    const int i0 = i;
    // Start value of the first open point; its segment gives the angle of
    // the leading-edge points.
    across(i0);
    const double lead_angle = std::asin((c[i0].y - c[i0 - 1].y) / calcDistance(coords(c[i0 - 1]), coords(c[i0]), 2));
    for (int k = 0; k <= i0 - 1; ++k) c[k].angle = lead_angle;

    // Trailing edge: the midpoint of the two last points.
    double* tail = w.normal[n - 1].data();
    tail[0] = A[w.nA - 1][0] - B[w.nB - 1][0];
    tail[1] = A[w.nA - 1][1] - B[w.nB - 1][1];
    c[n - 1].x = A[w.nA - 1][0] - tail[0] / 2;
    c[n - 1].y = A[w.nA - 1][1] - tail[1] / 2;
    c[n - 1].thickness = calcLength(tail, 2);
    c[n - 1].angle = std::asin(-w.s * tail[0] / c[n - 1].thickness);
    w.converged[n - 1] = 1;

    return i0;
}

void writeSets(Output& out, Pair& w) {
    const std::vector<CamberPoint>& c = w.camber;
    const int n = w.n;
    if (options.draw_camber_line) {
        for (int i = 0; i < n; ++i)
            if (w.converged[i]) writePair(out, &c[i].x);
        if (options.draw_thickness || options.draw_camber_distribution) out.write("&\n");
    }
    if (options.draw_thickness) {
        for (int i = 0; i < n; ++i)
            if (w.converged[i]) {
                out.g(c[i].x);
                out.put(' ');
                out.g(c[i].thickness);
                out.put('\n');
            }
        if (options.draw_camber_distribution) out.write("&\n");
    }
    if (options.draw_camber_distribution) {
        // Normalised by the whole turning in radians, truncated, as the
        // distribution has always been scaled.
        int D = toIntChecked(c[n - 1].angle - c[1].angle);
        if (D == 0) D = 1;
        // Chord: the x extent of the camber line.
        double chord = c[n - 1].x - c[0].x;
        if (chord == 0.0) chord = 1.0;
        for (int i = 1; i < n; ++i)
            if (w.converged[i]) {
                out.g(c[i].x / chord);
                out.put(' ');
                out.g((c[i].angle - c[1].angle) / D);
                out.put('\n');
            }
    }
}

// Writes the point pair of side P at i, or "-00 -00 " beyond its end.
void writeSidePoint(Output& out, ConstSetView P, int count, int i) {
    if (i >= count) {
        out.write("-00 -00 ");
        return;
    }
    out.g(P[i][0]);
    out.put(' ');
    out.g(P[i][1]);
    out.put(' ');
}

void writeTable(Output& out, Pair& w) {
    const ConstSetView upper = w.s == -1 ? w.B : w.A;
    const ConstSetView lower = w.s == -1 ? w.A : w.B;
    const int n_upper = w.s == -1 ? w.nB : w.nA;
    const int n_lower = w.s == -1 ? w.nA : w.nB;
    for (int i = 0; i < w.n; ++i) {
        if (!w.converged[i]) continue;
        const CamberPoint& c = w.camber[i];
        for (double v : {c.x, c.y, c.thickness, c.angle, w.normal[i][0], w.normal[i][1]}) {
            out.g(v);
            out.put(' ');
        }
        writeSidePoint(out, upper, n_upper, i);
        writeSidePoint(out, lower, n_lower, i);
        out.put('\n');
    }
}

void processPair(Output& out, ConstSetView A, int nA, ConstSetView B, int nB) {
    if (nA < kMinSidePoints || nB < kMinSidePoints) {
        if (settings.warnings)
            msg("%s: Warning: A blade side needs at least %d points; pair skipped.\n", getToolName().c_str(),
                kMinSidePoints);
        return;
    }
    // Both sides run from the leading to the trailing edge. A side given the
    // other way round makes the two first points the two ends of the
    // section; which of the sides is reversed the points do not tell, and a
    // camber line of two sides paired from opposite ends is no camber line.
    const double straight = calcDistance(A[0], B[0], 2) + calcDistance(A[nA - 1], B[nB - 1], 2);
    const double crossed = calcDistance(A[0], B[nB - 1], 2) + calcDistance(A[nA - 1], B[0], 2);
    if (crossed < straight) {
        if (settings.warnings)
            msg("%s: Warning: The two sides start at opposite ends of the section (both must run from the leading "
                "to the trailing edge); pair skipped.\n",
                getToolName().c_str());
        return;
    }
    Pair w;
    w.A = A;
    w.B = B;
    w.nA = nA;
    w.nB = nB;
    w.n = std::max(nA, nB);
    w.s = B[(nB - 1) / 2][1] > A[(nA - 1) / 2][1] ? -1 : 1;
    const int n = w.n;
    w.camber.assign(n, CamberPoint{});
    w.normal.assign(n, {0.0, 0.0, 0.0});
    w.arc.assign(n, 0.0);
    w.converged.assign(n, 0);

    if (options.print_info || options.draw_all_in_single_set) {
        out.printf("#Points Pressure Side: %d\n", w.s == -1 ? nA : nB);
        out.printf("#Points Suction Side: %d\n", w.s == -1 ? nB : nA);
    }

    const ConstSetView P = nA > nB ? A : B;
    for (int k = 1; k < n; ++k) w.arc[k] = w.arc[k - 1] + calcDistance(P[k], P[k - 1], 2);
    const double tol = w.arc[n - 1] * options.spec_eps / 100000;

    std::vector<CamberPoint>& c = w.camber;
    const int i0 = computeCamber(w);
    // The march alone, as long as it places every point and each is
    // defined and lies between the sides along its normal.
    bool marched = true;
    Loss loss;
    for (int i = i0; i <= n - 2 && marched; ++i) marched = marchPoint(w, i, tol, loss);
    if (!marched || !std::isfinite(c[0].angle) || !everyPointBetweenSides(w, i0)) {
        // Otherwise the placement places the pair's points, and the march
        // is tried again only where that fails. Where the side counts
        // differ, that includes the last leading-edge point when it is the
        // first where the sides part: it is the middle of the two side points
        // of its index, which then lie at different places along the sides.
        const int first = i0 >= 2 && w.nA != w.nB ? i0 - 1 : i0;
        std::fill(w.converged.begin() + first, w.converged.end() - 1, 0);
        placeCamberPoints(w, first, tol);
        for (int i = first; i <= n - 2; ++i)
            if (!w.converged[i] && !marchPoint(w, i, tol, loss)) report(out, i, loss);
    } else if (c[n - 1].thickness == 0.0) {
        // A sharp trailing edge has no direction across it: the last camber
        // segment gives the angle there.
        // (The last one of any length: where the sides end in one point
        // repeated, the points before the trailing edge lie on it.)
        int k = n - 2;
        while (k > 0 && calcDistance(coords(c[k]), coords(c[n - 1]), 2) == 0.0) --k;
        c[n - 1].angle = std::asin((c[n - 1].y - c[k].y) / calcDistance(coords(c[k]), coords(c[n - 1]), 2));
    }

    if (options.draw_all_in_single_set)
        writeTable(out, w);
    else
        writeSets(out, w);
}

void printSetPoints(Output& out, int, int count, SetView first) {
    if (!state.waiting()) {
        state.keep(first, count);
        return;
    }
    processPair(out, state.points, state.points_num_points, first, count);
    state.release();
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tCalculates the camber line, thickness and camber distribution of an airfoil.\n"
        "\tThe algorithm used for this is a predictor corrector algorithm\n"
        "\tis integrated. The area is calculated using the \n"
        "\tformula: (x[n+1]-x[n])*(y[n+1]-y[n])/2\n"
        "\a"
        "nd linear interpolation between two points.\n",
    .option_list = "eps camber thickness distribution",
    .options_help =
        "\t-all\t\t\tPrint all values in a single set using 8 columns.\n"
        "\t\t\t\t\t Column 1: Camberline x-value. \n"
        "\t\t\t\t\t Column 2: Camberline y-value. \n"
        "\t\t\t\t\t Column 3: Camberline thickness-value. \n"
        "\t\t\t\t\t Column 4: Camberline distribution. \n"
        "\t\t\t\t\t Column 5: Normal of camber x coordinate. \n"
        "\t\t\t\t\t Column 6: Normal of camber y coordinate. \n"
        "\t\t\t\t\t Column 7: Profile coordinate upper side x. \n"
        "\t\t\t\t\t Column 8: Profile coordinate upper side y. \n"
        "\t\t\t\t\t Column 9: Profile coordinate lower side x. \n"
        "\t\t\t\t\t Column 10: Profile coordinate lower side y. \n"
        "\t-ct\t\t\tPrint the camber and thickness in two sets line.\n"
        "\t-camber\t\t\tPrint the camber line.\n"
        "\t-eps double\tAccuracy for difference in distance from camberlinne.\n"
        "\t-distribution\t\t\tPrint the camber distribution.\n"
        "\t-info\t\t\tPrint number of points per side.\n"
        "\t-thickness\t\t\tPrint the thickness.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
