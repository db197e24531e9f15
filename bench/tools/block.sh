# ptk_block: two sets of 200,000 points, the second in another x order.
mawk 'BEGIN { srand(4); for (s = 0; s < 2; s++) { for (i = 0; i < 200000; i++) printf "%d %.6g\n", (s ? (i * 7919) % 200000 : i), rand(); if (!s) print "&" } }' > "$work/block2"
ratio "ptk_block on two sets of 200,000 points" "$work/block2" "$bin/ptk_block" -m 200001
