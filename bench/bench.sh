#!/bin/sh
# Speed and memory of the hot paths, measured side by side and given as ratios.
#   sh bench/bench.sh BUILD/bin
set -eu
bin=$(cd "$1" && pwd)
measure="$bin/../bench/measure"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# One set of 2,000,000 three-coordinate points, values of mixed magnitude
# written with "%.6g" (about 60 MB).
mawk 'BEGIN { srand(7); for (i = 1; i <= 2000000; i++)
    printf "%.6g %.6g %.6g\n", (rand() - 0.5) * 10 ^ int(rand() * 12 - 6),
        (rand() - 0.5) * 10 ^ int(rand() * 12 - 6), (rand() - 0.5) * 10 ^ int(rand() * 12 - 6) }' > "$work/points"
echo "input: one set of 2,000,000 3-D points, %.6g values, $(wc -c < "$work/points") bytes"

# best INPUT COMMAND...: "<seconds> <peak kB> <cpu seconds>" of the command on
# INPUT: the shortest wall and processor times of three runs (single runs on
# a shared machine vary by a third) and the largest peak.
best() {
    input=$1
    shift
    for round in 1 2 3; do
        "$measure" "$work/out" "$@" < "$input"
    done | mawk 'NR == 1 || $1 < s { s = $1 } NR == 1 || $3 < c { c = $3 } $2 > m { m = $2 }
        END { printf "%.3f %d %.3f\n", s, m, c }'
}

run() {  # label, then the command; reads $work/points
    label=$1
    shift
    best "$work/points" "$@"
}

# spread FILE NAME FIELD: "<median> <least> <largest>" of a field over the
# lines of FILE that begin with NAME.
spread() {
    mawk -v name="$2" -v f="$3" '$1 == name { v[++n] = $f }
        END { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
              m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
              printf "%.3f %.3f %.3f\n", m, v[1], v[n] }' "$1"
}

# ptk_copy with the set held whole (-m above its length) and read in pieces
# (the default -m of 10,000 cuts it every 9,999 points; -now drops the
# warnings), against mawk on the same file. The three alternate over five
# rounds, so that they meet the same load of a shared machine; each round's
# ratios compare runs made side by side, and their median and range over the
# rounds are given, for processor time (user and system, all threads) and for
# wall time.
round=1
while [ $round -le 5 ]; do
    whole=$("$measure" "$work/out" "$bin/ptk_copy" -m 3000000 < "$work/points")
    pieces=$("$measure" "$work/out" "$bin/ptk_copy" -now < "$work/points")
    other=$("$measure" "$work/out" mawk '{printf "%g %g %g \n",$1,$2,$3}' < "$work/points")
    echo "$whole $pieces $other" | mawk '{ printf "whole %s %s %s\npieces %s %s %s\nmawk %s %s %s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9
        printf "cpu_whole_pieces %.4f\nwall_whole_pieces %.4f\n", $3 / $6, $1 / $4
        printf "cpu_mawk_whole %.4f\nwall_mawk_whole %.4f\n", $9 / $3, $7 / $1
        printf "cpu_mawk_pieces %.4f\nwall_mawk_pieces %.4f\n", $9 / $6, $7 / $4 }'
    round=$((round + 1))
done > "$work/pair"
for mode in whole pieces mawk; do
    echo "$mode $(spread "$work/pair" $mode 4) $(spread "$work/pair" $mode 2) $(spread "$work/pair" $mode 3)"
done | mawk '{ name = $1 == "whole" ? "ptk_copy, set held whole (-m 3000000)" : ($1 == "pieces" ? "ptk_copy, set read in pieces (-now)" : "mawk")
    printf "%-38s cpu %.3f s (%.3f-%.3f), wall %.3f s (%.3f-%.3f), peak %.1f MB\n", name, $2, $3, $4, $5, $6, $7, $10 / 1024 }'
ratio_line() {  # label, ratio name, bar text
    echo "$(spread "$work/pair" "cpu_$2" 2) $(spread "$work/pair" "wall_$2" 2)" | mawk -v label="$1" -v bar="$3" \
        '{ printf "%-38s cpu %.2fx (%.2f-%.2f), wall %.2fx (%.2f-%.2f)%s\n", label, $1, $2, $3, $4, $5, $6, bar }'
}
ratio_line "mawk : ptk_copy, set held whole" mawk_whole ""
ratio_line "mawk : ptk_copy, set read in pieces" mawk_pieces " (bar: 8x)"
ratio_line "ptk_copy whole : ptk_copy in pieces" whole_pieces " (bar: cpu 1.5x)"
spread "$work/pair" whole 3 | mawk '{ printf "ptk_copy peak memory: set held whole %.1f MB (bar: 80 MB)", $3 / 1024 }'
spread "$work/pair" pieces 3 | mawk '{ printf ", in pieces %.1f MB (bar: 20 MB)\n", $3 / 1024 }'
pieces_peak=$(spread "$work/pair" pieces 3 | mawk '{ print $3 }')

# Tools that hold a whole set, on sets of 1,000,000 points held whole and the
# same sets read in pieces (-now), each against ptk_copy with the same -m:
# a sort of 3-D points, a spline and a smoothing of a 2-D curve, the split
# at the largest curvature of a 3-D spiral, and an LM-ASCII grid of
# 1,000 x 1,000 points (three lines of 1,000,000 values, held as one set of
# three points whatever -m says).
head -n 1000000 "$work/points" > "$work/sort"
mawk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%.9g %.9g\n", i * 1e-5, sin(i * 1e-5) }' > "$work/curve"
mawk 'BEGIN { srand(17); for (i = 0; i < 1000000; i++) { a = i * 3e-5; r = 1 + 0.3 * sin(i * 1e-4) + 1e-3 * rand()
    printf "%.9g %.9g %.9g\n", r * cos(a), r * sin(a), i * 1e-6 } }' > "$work/spiral"
mawk 'BEGIN { print "bench grid"; print "1000 1000 1"
    for (c = 0; c < 3; c++) { for (j = 0; j < 1000; j++) for (i = 0; i < 1000; i++)
        printf "%.6g ", c == 0 ? i * 0.001 : (c == 1 ? sin(i * 0.01 + j) : j * 0.5)
        print "" } }' > "$work/grid"
# holder NAME INPUT ARGS...: ptk_NAME and ptk_copy, whole and in pieces.
holder() {
    name=$1
    input=$2
    shift 2
    tool_whole=$(best "$input" "$bin/ptk_$name" -m 1100000 "$@")
    copy_whole=$(best "$input" "$bin/ptk_copy" -m 1100000)
    tool_pieces=$(best "$input" "$bin/ptk_$name" -now "$@")
    copy_pieces=$(best "$input" "$bin/ptk_copy" -now)
    echo "$tool_whole $copy_whole $tool_pieces $copy_pieces" | mawk -v name="ptk_$name" '{
        printf "%-15s held whole: cpu %.3f s = %.2fx ptk_copy, wall %.3f s, peak %.1f MB; in pieces: cpu %.3f s = %.2fx ptk_copy\n",
            name, $3, $3 / ($6 > 0 ? $6 : 0.001), $1, $2 / 1024, $9, $9 / ($12 > 0 ? $12 : 0.001) }'
}
echo "tools that hold a set, on sets of 1,000,000 points (best of three runs each):"
holder sort "$work/sort"
holder spline "$work/curve"
holder smooth "$work/curve"
holder split_auto "$work/spiral"
holder read_LM "$work/grid"

# ptk_spline: a 9,999-point set splined to 1,000,000 samples.
if [ -x "$bin/ptk_spline" ]; then
    mawk 'BEGIN { for (i = 0; i < 9999; i++) printf "%.9g %.9g\n", i * 0.01, sin(i * 0.01) }' > "$work/points"
    spline=$(run "ptk_spline 9999 -> 1e6 (s, peak kB)" "$bin/ptk_spline" -n 1000000)
    echo "$spline" | mawk '{ printf "ptk_spline 9,999 points to 1,000,000 samples: %.3f s, peak memory %.1f MB\n", $1, $2 / 1024 }'
fi

# A long run keeps its memory flat: 10,000,000 points through ptk_copy, as a
# stream (sets of 5,000 points), against the 2,000,000 points above read in
# pieces.
mawk 'BEGIN { srand(3); for (i = 0; i < 5000; i++) printf "%.9g %.9g %.9g\n", rand() * 1e3, -rand(), rand() * 1e-5; print "&" }' > "$work/block"
# One cat over 100 copies of 20 blocks: the stream is not held up by its maker.
i=0; while [ $i -lt 20 ]; do cat "$work/block"; i=$((i + 1)); done > "$work/blocks"
set --
i=0; while [ $i -lt 100 ]; do set -- "$@" "$work/blocks"; i=$((i + 1)); done
long=$(cat "$@" | "$measure" /dev/null "$bin/ptk_copy")
echo "$long $pieces_peak" | mawk '{ printf "ptk_copy on 10,000,000 points: %.3f s, peak memory %.1f MB (2,000,000 points in pieces: %.1f MB)\n", $1, $2 / 1024, $4 / 1024 }'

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
        '{ printf "%s: %.3f s, ptk_copy %.3f s on the same input: %.2fx ptk_copy (cpu %.2fx); peak %.1f MB\n", label, $1, $4, $1 / ($4 > 0 ? $4 : 0.001), $3 / ($6 > 0 ? $6 : 0.001), $2 / 1024 }'
}

# Per-set costs of the framework: 400,000 one-point sets against the same
# points in one set, and a +sets list of 1,000 entries against one of 1.
mawk 'BEGIN { srand(5); for (i = 0; i < 400000; i++) printf "%.9g %.9g %.9g\n&\n", rand() * 100, rand(), rand() * 1e-3 }' > "$work/sets"
grep -v '&' "$work/sets" > "$work/oneset"
sets=$(best "$work/sets" "$bin/ptk_copy" -m 400001)
oneset=$(best "$work/oneset" "$bin/ptk_copy" -m 400001)
echo "$sets $oneset" | mawk '{ printf "ptk_copy on 400,000 one-point sets %.3f s, on the same points in one set %.3f s: %.2fx, cpu %.2fx (bar: 2x)\n", $1, $4, $1 / ($4 > 0 ? $4 : 0.001), $3 / ($6 > 0 ? $6 : 0.001) }'
list1=$(best "$work/sets" "$bin/ptk_copy" -m 400001 +sets 3 -1)
# shellcheck disable=SC2046
list1000=$(best "$work/sets" "$bin/ptk_copy" -m 400001 +sets $(mawk 'BEGIN { for (i = 0; i < 1000; i++) printf "%d ", i * 3 }') -1)
echo "$list1000 $list1" | mawk '{ printf "ptk_copy +sets of 1,000 entries %.3f s, of 1 entry %.3f s: %.2fx, cpu %.2fx (bar: no more than 1 entry)\n", $1, $4, $1 / ($4 > 0 ? $4 : 0.001), $3 / ($6 > 0 ? $6 : 0.001) }'
# Values read for every set (-s, -e) are converted once.
values=$(best "$work/sets" "$bin/ptk_copy" -m 400001 -s 0 -e 0)
echo "$values $sets" | mawk '{ printf "ptk_copy -s 0 -e 0 on 400,000 sets %.3f s, without %.3f s: %.2fx, cpu %.2fx\n", $1, $4, $1 / ($4 > 0 ? $4 : 0.001), $3 / ($6 > 0 ? $6 : 0.001) }'

for entry in "$(dirname "$0")"/tools/*.sh; do
    [ -f "$entry" ] && . "$entry"
done
