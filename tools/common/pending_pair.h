// The first set of a pair, kept until the second arrives: tools that work on
// the two sides of a blade section read them as two consecutive sets.
#pragma once

#include <string>

#include "framework/output.h"
#include "framework/points.h"

namespace ptk {

struct PendingPair {
    PointSet points;             // x and y of the first set of the pending pair
    int points_num_points = -1;  // its point count; -1 when no set is kept

    bool waiting() const { return points_num_points != -1; }

    // Keeps x and y of the count points of first.
    void keep(SetView first, int count) {
        points = allocatePoints(count, 2);
        for (int i = 0; i < count; ++i) {
            points[i][0] = first[i][0];
            points[i][1] = first[i][1];
        }
        points_num_points = count;
    }

    // The pair is done: nothing is kept any more.
    void release() {
        points = PointSet();
        points_num_points = -1;
    }

    // The separator after the first set of a pair is dropped.
    void writeSeparator(Output& out, const std::string& separator) const {
        if (!waiting()) out.write(separator);
    }
};

}  // namespace ptk
