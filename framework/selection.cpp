// Which sets a tool acts on, and which points of a set form its x-interval.
#include <algorithm>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/selection.h"

namespace ptk {

namespace {
int plus_list_warned = 0;
int minus_list_warned = 0;
}  // namespace

void resetSelection() { plus_list_warned = minus_list_warned = 0; }

int setParityChoice(int argc, char** argv, int k) {
    if (getArgNo(argc, argv, "-even")) return k % 2 == 0;
    if (getArgNo(argc, argv, "-odd")) return k % 2 != 0;
    return 1;
}

int setValueChoice(int argc, char** argv, const char* option, int k) {
    if (!getArgNo(argc, argv, option)) return -1;
    int v = -1;
    getArgValue(argc, argv, option, "%d", &v);
    return (v == k) == (option[0] == '+');
}

int setListChoice(int argc, char** argv, const char* option, int k, int& warned) {
    const int i = getArgNo(argc, argv, option);
    if (!i) return -1;
    warnUnterminatedList(argc, argv, warned, option);
    return argListHoldsNumber(argc, argv, i, k) == (option[0] == '+');
}

int isSetSelected(int argc, char** argv, int k) {
    if (!setParityChoice(argc, argv, k)) return 0;
    if (int choice = setListChoice(argc, argv, "+l", k, plus_list_warned); choice >= 0) return choice;
    if (int choice = setListChoice(argc, argv, "-l", k, minus_list_warned); choice >= 0) return choice;
    return 1;
}

void getPTKInterival(int argc, char** argv, ConstSetView points, int k, int n, int* start, int* end) {
    *start = 0;
    *end = n - 1;
    getArgValue(argc, argv, "-s", "%d", start);
    getArgValue(argc, argv, "-e", "%d", end);
    // The per-set names are formed only when some word may be one of them:
    // a name that stands nowhere is found nowhere and marks nothing.
    if (currentTool().per_set_start_options && argMayStartWith(argc, argv, "-s"))
        getArgValue(argc, argv, NumberedName("-s", k).c_str(), "%d", start);
    if (argMayStartWith(argc, argv, "-e")) getArgValue(argc, argv, NumberedName("-e", k).c_str(), "%d", end);

    double min = 0.0, max = 0.0;
    const bool per_set_interval =
        argMayStartWith(argc, argv, "-i") && getArgValue2(argc, argv, NumberedName("-i", k).c_str(), "%lf", &min, &max);
    if (per_set_interval || getArgValue2(argc, argv, "-i", "%lf", &min, &max)) {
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
