# ptk_raster3: 10,000 quarter cross-sections of 10 points (100,000 points),
# each netted at the end: 20 curve crossings (Newton searches) and 30 net
# points per cross-section.
mawk 'BEGIN { for (k = 0; k < 10000; k++) { if (k) print "&"; s = 1 + (k % 100) * 0.01
    for (i = 0; i < 10; i++) { a = 1.5707963 * i / 9
        printf "%.9g %.9g %.9g\n", 1.2 * s * sin(a), 0.8 * s * cos(a), k * 0.001 } } }' > "$work/raster3"
ratio "ptk_raster3 on 10,000 sections of 10 points" "$work/raster3" "$bin/ptk_raster3"
