// Which sets a tool acts on, and which points of a set form its x-interval.
#include <algorithm>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

namespace ptk {

namespace {
int plus_list_warned = 0;
int minus_list_warned = 0;
}  // namespace

void resetSelection() { plus_list_warned = minus_list_warned = 0; }

int isSetSelected(int argc, char** argv, int k) {
    if (getArgNo(argc, argv, "-even")) {
        if (k % 2 != 0) return 0;
    } else if (getArgNo(argc, argv, "-odd") && k % 2 == 0) {
        return 0;
    }
    const std::string text = i2s("%d", k);
    if (int i = getArgNo(argc, argv, "+l")) {
        warnUnterminatedList(argc, argv, plus_list_warned, "+l");
        return argListHolds(argc, argv, i, text) ? 1 : 0;
    }
    if (int i = getArgNo(argc, argv, "-l")) {
        warnUnterminatedList(argc, argv, minus_list_warned, "-l");
        return argListHolds(argc, argv, i, text) ? 0 : 1;
    }
    return 1;
}

void getPTKInterival(int argc, char** argv, ConstSetView points, int k, int n, int* start, int* end) {
    *start = 0;
    *end = n - 1;
    getArgValue(argc, argv, "-s", "%d", start);
    getArgValue(argc, argv, "-e", "%d", end);
    if (currentTool().per_set_start_options) getArgValue(argc, argv, i2s("-s%d", k).c_str(), "%d", start);
    getArgValue(argc, argv, i2s("-e%d", k).c_str(), "%d", end);

    double min = 0.0, max = 0.0;
    if (getArgValue2(argc, argv, i2s("-i%d", k).c_str(), "%lf", &min, &max) ||
        getArgValue2(argc, argv, "-i", "%lf", &min, &max)) {
        int first = 0;
        while (first < n && !(points[first][0] >= min)) ++first;
        int j = first;
        while (j < n && !(points[j][0] >= max)) ++j;
        *start = first;
        *end = std::min(*end, j);
        // No point in the range: an empty interval placed at start.
        if (*end >= 0 && *end < n &&
            (points[*end][0] < min || (first < n && points[first][0] > max)))
            *end = first - 1;
    }
    // Indices outside the set are brought into it, so that the points before
    // and after the interval are always points of the set.
    *start = std::clamp(*start, 0, std::max(n, 0));
    *end = std::clamp(*end, -1, n - 1);
    if (*end < *start - 1) *end = *start - 1;
}

}  // namespace ptk
