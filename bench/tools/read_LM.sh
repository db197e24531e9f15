# ptk_read_LM: an LM-ASCII grid of 1,000 x 100 x 1 points (100,000 points in
# three coordinate lines), transposed into 100 rows of 1,000 points.
# Each value is written as it comes: a line grown by concatenation costs
# the square of its length.
mawk 'BEGIN { print "bench grid"; print "1000 100 1"
    for (c = 0; c < 3; c++) {
        for (j = 0; j < 100; j++) for (i = 0; i < 1000; i++)
            printf "%.9g ", c == 0 ? i * 0.001 : (c == 1 ? sin(i * 0.01 + j) : j * 0.5)
        print "" } }' > "$work/read_LM"
ratio "ptk_read_LM on a grid of 100,000 points" "$work/read_LM" "$bin/ptk_read_LM"
