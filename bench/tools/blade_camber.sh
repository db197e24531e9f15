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

# Dense sections: 100 NACA 2412 sections of 1,001 cosine-spaced points per
# side (200,200 points), where the camber march alone loses most points and
# its fallback places them.
mawk 'function side(sgn,   i, x, yt, yc, dyc, th) {
        for (i = 0; i <= 1000; i++) {
            x = 0.5 * (1 - cos(3.14159265358979 * i / 1000))
            yt = 0.6 * (0.2969 * sqrt(x) - 0.126 * x - 0.3516 * x^2 + 0.2843 * x^3 - 0.1036 * x^4)
            if (x < 0.4) { yc = 0.125 * (0.8 * x - x^2); dyc = 0.25 * (0.4 - x) }
            else { yc = 0.02 / 0.36 * (0.2 + 0.8 * x - x^2); dyc = 0.04 / 0.36 * (0.4 - x) }
            th = atan2(dyc, 1)
            printf "%.6f %.6f\n", x - sgn * yt * sin(th), yc + sgn * yt * cos(th)
        }
    }
    BEGIN { for (k = 0; k < 100; k++) { if (k) print "&"; side(1); print "&"; side(-1) } }' > "$work/blade_dense"
ratio "ptk_blade_camber -all on 100 dense NACA 2412 sections of 2 x 1,001 points" "$work/blade_dense" "$bin/ptk_blade_camber" -all

# A very dense thick section: NACA 4421 with 20,001 cosine-spaced points per
# side, five times over (200,010 points), held whole (-m 20010); the march
# loses its points at once and the placement places the pair.
mawk 'function side(sgn,   i, x, yt, yc, dyc, th) {
        for (i = 0; i <= 20000; i++) {
            x = 0.5 * (1 - cos(3.14159265358979 * i / 20000))
            yt = 1.05 * (0.2969 * sqrt(x) - 0.126 * x - 0.3516 * x^2 + 0.2843 * x^3 - 0.1036 * x^4)
            if (x < 0.4) { yc = 0.25 * (0.8 * x - x^2); dyc = 0.5 * (0.4 - x) }
            else { yc = 0.04 / 0.36 * (0.2 + 0.8 * x - x^2); dyc = 0.08 / 0.36 * (0.4 - x) }
            th = atan2(dyc, 1)
            printf "%.6f %.6f\n", x - sgn * yt * sin(th), yc + sgn * yt * cos(th)
        }
    }
    BEGIN { for (k = 0; k < 5; k++) { if (k) print "&"; side(1); print "&"; side(-1) } }' > "$work/blade_20000"
ratio "ptk_blade_camber -all on 5 NACA 4421 sections of 2 x 20,001 points (bar: cpu 15x)" "$work/blade_20000" "$bin/ptk_blade_camber" -all -m 20010
