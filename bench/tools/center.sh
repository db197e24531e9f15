# ptk_center on 100,000 points: 10 pairs of an upper and a lower curve of
# 5,000 points each, the strip between them triangulated pair by pair.
mawk 'BEGIN { srand(11); for (p = 0; p < 10; p++) {
    for (i = 0; i < 5000; i++) printf "%.9g %.9g\n", i * 0.0002, 0.1 + 0.05 * sin(i * 0.001) + rand() * 1e-3
    print "&"
    for (i = 0; i < 5000; i++) printf "%.9g %.9g\n", i * 0.00021, -0.1 - 0.05 * sin(i * 0.0013) - rand() * 1e-3
    if (p < 9) print "&" } }' > "$work/center"
ratio "ptk_center on 100,000 points" "$work/center" "$bin/ptk_center"
