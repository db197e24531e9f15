# ptk_typeout: the points go to standard error, buffered per set.
mawk 'BEGIN { srand(8); for (i = 1; i <= 400000; i++) { printf "%.9g %.9g\n", rand(), rand(); if (i % 100 == 0) print "&" } }' > "$work/typeout"
ratio "ptk_typeout on 400,000 points in sets of 100 (standard error to /dev/null)" "$work/typeout" sh -c "exec \"\$0\" 2>/dev/null" "$bin/ptk_typeout"
