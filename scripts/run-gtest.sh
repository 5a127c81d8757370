#!/bin/bash
# Runs one test program for ctest:
#   run-gtest.sh RESULT_FILE COMMAND ARGS...
# It passes only when the program ran to gtest's final summary with no failed test and exit
# status 0: exit status alone can lie (a Windows program whose wineserver was killed exits 0
# without having run its tests). RESULT_FILE receives what the summary counted, for the
# summary of ./dev test, one item a line:
#   passed N | failed N | skipped N | skip TEST | fail TEST | cut short
set -u
result="$1"
shift
mkdir -p "$(dirname "$result")"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}

# The last summary counts (a program may repeat its tests); Windows programs end lines in CR LF.
tr -d '\r' < "$log" | awk '
    /^\[==========\] [0-9]+ tests? from [0-9]+ test (suites?|cases?) ran\./ {
        summary = 1; passed = -1; failed = 0; skipped = 0; section = ""; split("", names); n = 0; next }
    !summary { next }
    /^\[  PASSED  \] [0-9]+ tests?\.$/ { passed = $4; next }
    /^\[  SKIPPED \] [0-9]+ tests?, listed below:$/ { skipped = $4; section = "skip"; next }
    /^\[  FAILED  \] [0-9]+ tests?, listed below:$/ { failed = $4; section = "fail"; next }
    section == "skip" && /^\[  SKIPPED \] / { sub(/,$/, "", $4); names[++n] = "skip " $4; next }
    section == "fail" && /^\[  FAILED  \] / { sub(/,$/, "", $4); names[++n] = "fail " $4; next }
    END {
        if (!summary || passed < 0) { print "cut short"; exit }
        print "passed " passed; print "failed " failed; print "skipped " skipped
        for (i = 1; i <= n; ++i) print names[i]
    }' > "$result"

if grep -qx "cut short" "$result"; then
    echo "run-gtest.sh: the program ended (exit status $rc) before gtest's final summary: its tests did not all run"
    [ "$rc" != 0 ] || rc=1
elif [ "$rc" = 0 ] && ! grep -qx "failed 0" "$result"; then
    rc=1
fi
exit "$rc"
