# ptk_split_auto: ten spirals of 9,999 points each (100,000 points in all);
# every point needs a first and a second derivative, and every coordinate is
# written in fixed-point notation.
mawk 'BEGIN { srand(17); for (s = 0; s < 10; s++) {
    for (i = 0; i < 9999; i++) {
        a = i * 0.003 + s; r = 1 + 0.3 * sin(i * 0.01) + 1e-3 * rand()
        printf "%.9g %.9g %.9g\n", r * cos(a), r * sin(a), i * 1e-4 }
    if (s < 9) print "&" } }' > "$work/split_auto"
ratio "ptk_split_auto on 10 x 9,999 points" "$work/split_auto" "$bin/ptk_split_auto"
