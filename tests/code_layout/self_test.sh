#!/bin/sh
# Runs check_layout.sh on the sample trees: the "bad" tree must give exactly the hits listed in
# samples/bad/expected.txt and fail; the "good" tree (rule words in comments, literals and window files)
# must pass.
set -u
here=$(cd "$(dirname "$0")" && pwd)
status=0

out=$(sh "$here/check_layout.sh" "$here/samples/bad")
rc=$?
if [ "$rc" -ne 1 ]; then
    echo "bad samples: exit $rc, expected 1"
    status=1
fi
got=$(printf '%s\n' "$out" | grep '^src/' | LC_ALL=C sort)
want=$(LC_ALL=C sort "$here/samples/bad/expected.txt")
if [ "$got" != "$want" ]; then
    echo "bad samples: hits differ from samples/bad/expected.txt"
    printf '%s\n' "--- expected" "$want" "--- got" "$got"
    status=1
fi

out=$(sh "$here/check_layout.sh" "$here/samples/good")
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "good samples: exit $rc, expected 0"
    printf '%s\n' "$out"
    status=1
fi
[ "$status" -eq 0 ] && echo "layout check self test: passed"
exit "$status"
