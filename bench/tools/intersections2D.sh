# ptk_intersections2D: 100,000 points in 20 sets of 5,000, ten pairs of wavy
# curves that cross each other about 16 times per pair.
if [ -x "$bin/ptk_intersections2D" ]; then
    mawk 'BEGIN { for (k = 0; k < 10; k++) {
        if (k > 0) print "&"
        for (i = 0; i < 5000; i++) printf "%.9g %.9g\n", k * 10 + i * 0.001, sin(i * 0.01)
        print "&"
        for (i = 0; i < 5000; i++) printf "%.9g %.9g\n", k * 10 + i * 0.001, cos(i * 0.0101) } }' > "$work/crossing"
    ratio "ptk_intersections2D on 100,000 points" "$work/crossing" "$bin/ptk_intersections2D"
    ratio "ptk_intersections2D -add on 100,000 points" "$work/crossing" "$bin/ptk_intersections2D" -add
fi
