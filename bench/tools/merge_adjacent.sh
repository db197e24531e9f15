# ptk_merge_adjacent: 400,000 one-point sets, and 100,000 two-point segments
# in shuffled order that join into chains.
mawk 'BEGIN { srand(5); for (i = 0; i < 400000; i++) printf "%.9g %.9g %.9g\n&\n", rand() * 100, rand(), rand() * 1e-3 }' > "$work/onepoint"
ratio "ptk_merge_adjacent on 400,000 one-point sets" "$work/onepoint" "$bin/ptk_merge_adjacent" -m 400001
mawk 'BEGIN { srand(6); n = 100000; for (i = 0; i < n; i++) p[i] = i
    for (i = n - 1; i > 0; i--) { j = int(rand() * (i + 1)); t = p[i]; p[i] = p[j]; p[j] = t }
    for (i = 0; i < n; i++) { k = p[i]; if (rand() < 0.5) printf "%d %d\n%d %d\n&\n", k, k % 7, k + 1, (k + 1) % 7
        else printf "%d %d\n%d %d\n&\n", k + 1, (k + 1) % 7, k, k % 7 } }' > "$work/segments"
ratio "ptk_merge_adjacent on 100,000 shuffled segments" "$work/segments" "$bin/ptk_merge_adjacent" -m 400001
