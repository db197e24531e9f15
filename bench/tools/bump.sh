# ptk_bump: 1,000,000 points of a curve in sets of 5,000, every one inside
# the bump, with the curvature parameter set so that both flanks are computed
# in full.
mawk 'BEGIN { for (i = 0; i < 1000000; i++) { printf "%.9g %.9g\n", i / 1000000, sin(i * 0.001)
    if (i % 5000 == 4999 && i < 999999) print "&" } }' > "$work/bump"
ratio "ptk_bump on 1,000,000 points" "$work/bump" "$bin/ptk_bump" -x1 0 -x3 1 -curvature 0.5
