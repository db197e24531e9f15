# ptk_add: ten curves of 9,999 points (100,000 points in all) at shifted
# stations; the nine later ones are added onto the first with interpolation
# at each of its stations.
mawk 'BEGIN { for (k = 0; k < 10; k++) { if (k) print "&"
    for (i = 0; i < 9999; i++) printf "%.9g %.9g\n", i * 0.01 + k * 0.001, sin(i * 0.01 + k) } }' > "$work/add"
ratio "ptk_add on 10 x 9,999 points" "$work/add" "$bin/ptk_add"
