# ptk_surfacenormals on 100,000 points: a unit sphere of 100 rings of 1,000
# points each, moved outwards by 0.1 with closed rings; every point needs two
# derivatives and their cross product.
mawk 'BEGIN { for (s = 0; s < 100; s++) {
    for (p = 0; p < 1000; p++) {
        th = 3.14159265 * (s + 0.5) / 100; ph = 6.2831853 * p / 1000
        printf "%.9g %.9g %.9g\n", cos(th), sin(th) * cos(ph), sin(th) * sin(ph) }
    if (s < 99) print "&" } }' > "$work/surfacenormals"
ratio "ptk_surfacenormals on 100,000 points" "$work/surfacenormals" "$bin/ptk_surfacenormals" -distance -0.1 -closedu
