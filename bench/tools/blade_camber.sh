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

# NACA 4-digit sections (camber m at p, thickness t) of n + 1 cosine-spaced
# points per side, written with 6 decimals, the pair k times over.
naca_sections() {
    mawk -v m="$1" -v p="$2" -v t="$3" -v n="$4" -v k="$5" 'function side(sgn,   i, x, yt, yc, dyc, th) {
        for (i = 0; i <= n; i++) {
            x = 0.5 * (1 - cos(3.14159265358979 * i / n))
            yt = 5 * t * (0.2969 * sqrt(x) - 0.126 * x - 0.3516 * x^2 + 0.2843 * x^3 - 0.1036 * x^4)
            if (x < p) { yc = m / p^2 * (2 * p * x - x^2); dyc = 2 * m / p^2 * (p - x) }
            else { yc = m / (1 - p)^2 * (1 - 2 * p + 2 * p * x - x^2); dyc = 2 * m / (1 - p)^2 * (p - x) }
            th = atan2(dyc, 1)
            printf "%.6f %.6f\n", x - sgn * yt * sin(th), yc + sgn * yt * cos(th)
        }
    }
    BEGIN { for (j = 0; j < k; j++) { if (j) print "&"; side(1); print "&"; side(-1) } }'
}

# Dense sections: 100 NACA 2412 sections of 1,001 points per side (200,200
# points), where the camber march alone loses most points and the placement
# places them.
naca_sections 0.02 0.4 0.12 1000 100 > "$work/blade_dense"
ratio "ptk_blade_camber -all on 100 dense NACA 2412 sections of 2 x 1,001 points" "$work/blade_dense" "$bin/ptk_blade_camber" -all

# Very dense sections, held whole: NACA 4421 with 20,001 points per side, five
# times over (200,010 points), and NACA 2412 with 100,001 points per side.
naca_sections 0.04 0.4 0.21 20000 5 > "$work/blade_20000"
ratio "ptk_blade_camber -all on 5 NACA 4421 sections of 2 x 20,001 points (bar: cpu 15x)" "$work/blade_20000" "$bin/ptk_blade_camber" -all -m 20010
naca_sections 0.02 0.4 0.12 100000 1 > "$work/blade_100000"
ratio "ptk_blade_camber -all on a NACA 2412 section of 2 x 100,001 points (bar: cpu 15x)" "$work/blade_100000" "$bin/ptk_blade_camber" -all -m 100010
