# ptk_bezier: 100,000 space points as control polygons, ten samples a curve.
# De Casteljau costs n^2/2 steps per sample and coordinate for a curve of n
# control points, so the time grows with the set size: curves of 20 points
# (typical patches), then curves of 1,000 points.
for size in 20 1000; do
    mawk -v size=$size 'BEGIN { srand(5); for (i = 0; i < 100000; i++) {
        printf "%.9g %.9g %.9g\n", i * 0.01, sin(i * 0.01) + rand() * 0.1, rand()
        if (i % size == size - 1 && i < 99999) print "&" } }' > "$work/bezier$size"
    ratio "ptk_bezier on 100000 points (curves of $size points)" "$work/bezier$size" "$bin/ptk_bezier"
done
