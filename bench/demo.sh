#!/bin/sh
# Example pipelines through the toolbox.
set -e
PATH="$1:$PATH"
run() {
    echo "\$ $1"
    sh -c "$1"
    echo
}
run 'ptk_circle -n 5 -x2 3.14159265 | ptk_scale -sx 2 | ptk_number'
run 'ptk_circle -n 101 -x2 3.14159265 | ptk_scale -sx 2 | ptk_lift'
run 'ptk_invert -example | ptk_invert -s 2 -e 5 | ptk_number -n 1'
run 'ptk_number -example | ptk_del_point -now -1 9 | ptk_spline -n 6 -title "spline through both sets"'
run 'ptk_copy -example | ptk_scale -s0 2 | ptk_sort -down | ptk_analyze'
run 'ptk_ball -n 20 | ptk_cut -unit | ptk_del_empty_sets'
