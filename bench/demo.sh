#!/bin/sh
# An example pipeline: the example data of ptk_copy, numbered, a selection of it.
set -e
bin=$1
PATH="$bin:$PATH"
echo '$ ptk_copy -example | ptk_copy -s 1 -e 3'
ptk_copy -example | ptk_copy -s 1 -e 3
