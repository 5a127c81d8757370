# The test runs of ./dev test and their summary (sourced, not run). Each test program leaves
# what gtest's summary counted in <build>/test-results/<entry>.txt (scripts/run-gtest.sh).

# One build's tests. A filter that matches nothing fails, as a build that lost its tests would.
vq_ctest() { # $1 build folder, then ctest arguments
    local dir="$1"
    shift
    rm -rf "$dir/test-results" "$dir/Testing/Temporary/LastTestsFailed.log"
    (cd "$dir" && ctest --no-tests=error --output-on-failure -j "$(nproc)" "$@")
}

# "passed failed skipped cut-short" over a build's test programs.
vq_case_counts() { # $1 build folder
    cat "$1"/test-results/*.txt 2>/dev/null | awk '
        $1 == "passed" { p += $2 } $1 == "failed" { f += $2 } $1 == "skipped" { s += $2 }
        $0 == "cut short" { c++ }
        END { printf "%d %d %d %d\n", p, f, s, c }'
}

vq_skipped_tests() { # $1 build folder
    cat "$1"/test-results/*.txt 2>/dev/null | awk '$1 == "skip" { print $2 }' | sort -u
}

# Tests skipped on one build and run on the other, one a line: "TEST (skipped on NAME only)".
vq_one_sided_skips() { # $1 name, $2 build folder, $3 name, $4 build folder
    comm -23 <(vq_skipped_tests "$2") <(vq_skipped_tests "$4") | sed "s/\$/ (skipped on $1 only)/"
    comm -13 <(vq_skipped_tests "$2") <(vq_skipped_tests "$4") | sed "s/\$/ (skipped on $3 only)/"
}

# One build's line of the summary, then the entries that failed; fails when its tests did.
vq_build_summary() { # $1 name, $2 build folder, $3 ctest's exit status, $4 seconds
    local p f s c cases
    read -r p f s c < <(vq_case_counts "$2")
    cases="cases: $p passed, $f failed, $s skipped"
    [ "$c" = 0 ] || cases="$cases, $c programs cut short"
    if [ "$3" = 0 ]; then
        echo "[dev] $1: tests passed, $4 s; $cases"
        return 0
    fi
    echo "[dev] $1: tests FAILED, $4 s; $cases:"
    if [ -f "$2/Testing/Temporary/LastTestsFailed.log" ]; then
        sed 's/^[0-9]*:/[dev]   /' "$2/Testing/Temporary/LastTestsFailed.log"
    else
        echo "[dev]   no test ran"
    fi
    return 1
}
