#!/bin/sh
# Speed and memory of the hot paths, measured side by side and given as ratios.
#   sh bench/bench.sh BUILD/bin
set -eu
bin=$(cd "$1" && pwd)
measure="$bin/../bench/measure"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# 2,000,000 three-coordinate points in sets of 5,000, values of mixed magnitude
# written with 9 significant digits (about 75 MB).
mawk 'BEGIN { srand(7); for (i = 1; i <= 2000000; i++) {
    printf "%.9g %.9g %.9g\n", (rand() - 0.5) * 10 ^ int(rand() * 12 - 6),
        (rand() - 0.5) * 10 ^ int(rand() * 12 - 6), (rand() - 0.5) * 10 ^ int(rand() * 12 - 6)
    if (i % 5000 == 0 && i < 2000000) print "&" } }' > "$work/points"
echo "input: $(wc -c < "$work/points") bytes, 2000000 points"

# best INPUT COMMAND...: "<seconds> <peak kB>" of the command on INPUT, the
# shortest of three runs (single runs on a shared machine vary by a third).
best() {
    input=$1
    shift
    for round in 1 2 3; do
        "$measure" "$work/out" "$@" < "$input"
    done | mawk 'NR == 1 || $1 < s { s = $1 } $2 > m { m = $2 } END { printf "%.3f %d\n", s, m }'
}

run() {  # label, then the command; reads $work/points
    label=$1
    shift
    best "$work/points" "$@"
}

# ptk_copy against mawk: the two alternate over five rounds, so that both
# meet the same load of a shared machine, and the best of each counts.
round=1
while [ $round -le 5 ]; do
    echo "copy $("$measure" "$work/out" "$bin/ptk_copy" < "$work/points")"
    echo "mawk $("$measure" "$work/out" mawk '{printf "%g %g %g \n",$1,$2,$3}' < "$work/points")"
    round=$((round + 1))
done > "$work/pair"
fastest() {  # "<seconds> <peak kB>" of the named command's best round
    mawk -v name="$1" '$1 == name && (s == "" || $2 < s) { s = $2 } $1 == name && $3 > m { m = $3 } END { printf "%.3f %d\n", s, m }' "$work/pair"
}
copy=$(fastest copy)
mawk=$(fastest mawk)
echo "$copy $mawk" | mawk '{ printf "ptk_copy %.3f s, mawk %.3f s: ptk_copy is %.2fx faster (bar: 8x); peak memory %.1f MB (bar: 20 MB)\n", $1, $3, $3 / $1, $2 / 1024 }'

# ptk_spline: a 9,999-point set splined to 1,000,000 samples.
if [ -x "$bin/ptk_spline" ]; then
    mawk 'BEGIN { for (i = 0; i < 9999; i++) printf "%.9g %.9g\n", i * 0.01, sin(i * 0.01) }' > "$work/points"
    spline=$(run "ptk_spline 9999 -> 1e6 (s, peak kB)" "$bin/ptk_spline" -n 1000000)
    echo "$spline" | mawk '{ printf "ptk_spline 9,999 points to 1,000,000 samples: %.3f s, peak memory %.1f MB\n", $1, $2 / 1024 }'
fi

# A long run keeps its memory flat: 10,000,000 points through ptk_copy, as a
# stream (sets of 5,000 points), against the 2,000,000 points above.
mawk 'BEGIN { srand(3); for (i = 0; i < 5000; i++) printf "%.9g %.9g %.9g\n", rand() * 1e3, -rand(), rand() * 1e-5; print "&" }' > "$work/block"
# One cat over 100 copies of 20 blocks: the stream is not held up by its maker.
i=0; while [ $i -lt 20 ]; do cat "$work/block"; i=$((i + 1)); done > "$work/blocks"
set --
i=0; while [ $i -lt 100 ]; do set -- "$@" "$work/blocks"; i=$((i + 1)); done
long=$(cat "$@" | "$measure" /dev/null "$bin/ptk_copy")
echo "$copy $long" | mawk '{ printf "ptk_copy on 10,000,000 points: %.3f s, peak memory %.1f MB (2,000,000 points: %.1f MB)\n", $3, $4 / 1024, $2 / 1024 }'

# ratio LABEL INPUT COMMAND...: the command's time on INPUT against ptk_copy's
# on the same input, as a ratio. Each tool's entry is a file bench/tools/*.sh
# that makes its input in "$work" and calls ratio.
# ptk_copy gets the command's -m, so that both hold the same sets.
ratio() {
    label=$1
    input=$2
    shift 2
    copy_max=
    previous=
    for word in "$@"; do
        [ "$previous" = "-m" ] && copy_max="-m $word"
        previous=$word
    done
    tool_result=$(best "$input" "$@")
    # shellcheck disable=SC2086
    copy_result=$(best "$input" "$bin/ptk_copy" $copy_max)
    echo "$tool_result $copy_result" | mawk -v label="$label" \
        '{ printf "%s: %.3f s, ptk_copy %.3f s on the same input: %.2fx ptk_copy; peak %.1f MB\n", label, $1, $3, $1 / ($3 > 0 ? $3 : 0.001), $2 / 1024 }'
}

# Per-set costs of the framework: 400,000 one-point sets against the same
# points in one set, and a +sets list of 1,000 entries against one of 1.
mawk 'BEGIN { srand(5); for (i = 0; i < 400000; i++) printf "%.9g %.9g %.9g\n&\n", rand() * 100, rand(), rand() * 1e-3 }' > "$work/sets"
grep -v '&' "$work/sets" > "$work/oneset"
sets=$(best "$work/sets" "$bin/ptk_copy" -m 400001)
oneset=$(best "$work/oneset" "$bin/ptk_copy" -m 400001)
echo "$sets $oneset" | mawk '{ printf "ptk_copy on 400,000 one-point sets %.3f s, on the same points in one set %.3f s: %.2fx (bar: 2x)\n", $1, $3, $1 / ($3 > 0 ? $3 : 0.001) }'
list1=$(best "$work/sets" "$bin/ptk_copy" -m 400001 +sets 3 -1)
# shellcheck disable=SC2046
list1000=$(best "$work/sets" "$bin/ptk_copy" -m 400001 +sets $(mawk 'BEGIN { for (i = 0; i < 1000; i++) printf "%d ", i * 3 }') -1)
echo "$list1000 $list1" | mawk '{ printf "ptk_copy +sets of 1,000 entries %.3f s, of 1 entry %.3f s: %.2fx (bar: no more than 1 entry)\n", $1, $3, $1 / ($3 > 0 ? $3 : 0.001) }'
# Values read for every set (-s, -e) are converted once.
values=$(best "$work/sets" "$bin/ptk_copy" -m 400001 -s 0 -e 0)
echo "$values $sets" | mawk '{ printf "ptk_copy -s 0 -e 0 on 400,000 sets %.3f s, without %.3f s: %.2fx\n", $1, $3, $1 / ($3 > 0 ? $3 : 0.001) }'

for entry in "$(dirname "$0")"/tools/*.sh; do
    [ -f "$entry" ] && . "$entry"
done
