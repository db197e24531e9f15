# ptk_blade_camber: 1,000 cambered sections of 50 evenly spaced points per
# side (100,000 points in all), each side a set; the camber march intersects
# both sides at every point.
mawk 'function side(k, sgn,   i, x) {
        for (i = 0; i < 50; i++) {
            x = i / 49
            printf "%.9g %.9g\n", x + k, 0.08 * sin(3.14159265 * x) + sgn * 0.06 * sin(3.14159265 * x)
        }
    }
    BEGIN { for (k = 0; k < 1000; k++) { if (k) print "&"; side(k, 1); print "&"; side(k, -1) } }' > "$work/blade_camber"
ratio "ptk_blade_camber -all on 1,000 x 2 x 50 points" "$work/blade_camber" "$bin/ptk_blade_camber" -all
