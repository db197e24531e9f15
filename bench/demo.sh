#!/bin/sh
# An example pipeline through the toolbox.
set -e
PATH="$1:$PATH"
echo '$ ptk_copy -example | ptk_number | ptk_copy +l 0 -1 -s 2 -e 5'
ptk_copy -example | ptk_number | ptk_copy +l 0 -1 -s 2 -e 5
