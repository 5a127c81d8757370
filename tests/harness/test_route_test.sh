#!/bin/bash
# How ./dev test runs a build's tests and sums them up, on a stand-in build folder whose "test
# programs" print what gtest prints (CR LF line ends, as from Windows programs): a program passes
# only when it reaches gtest's final summary with nothing failed and exit status 0, a filter that
# matches nothing fails, and the summary counts cases and names tests skipped on one build only.
#   test_route_test.sh SOURCE_DIR
set -u
root="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$root/scripts/test-lib.sh"
source "$root/tests/harness/check-tally.sh"

# A test program's output and exit status by kind.
cat > "$tmp/program.sh" <<'EOF'
#!/bin/bash
kind="$1"
{
    echo "[==========] Running 3 tests from 1 test suite."
    echo "[ RUN      ] Suite.Passes"
    echo "[       OK ] Suite.Passes (0 ms)"
    if [ "$kind" = cut ]; then exit 0; fi
    echo "[ RUN      ] Suite.MaySkip"
    if [ "$kind" = skips ] || [ "$kind" = fails ]; then
        echo "[  SKIPPED ] Suite.MaySkip (0 ms)"
    else
        echo "[       OK ] Suite.MaySkip (0 ms)"
    fi
    echo "[ RUN      ] Param/Case.Fails/1"
    if [ "$kind" = fails ]; then
        echo "[  FAILED  ] Param/Case.Fails/1, where GetParam() = 4 (0 ms)"
    else
        echo "[       OK ] Param/Case.Fails/1 (0 ms)"
    fi
    echo "[==========] 3 tests from 1 test suite ran. (1 ms total)"
    case "$kind" in
        passes | late-crash) echo "[  PASSED  ] 3 tests." ;;
        skips)
            echo "[  PASSED  ] 2 tests."
            echo "[  SKIPPED ] 1 test, listed below:"
            echo "[  SKIPPED ] Suite.MaySkip" ;;
        fails)
            echo "[  PASSED  ] 1 test."
            echo "[  SKIPPED ] 1 test, listed below:"
            echo "[  SKIPPED ] Suite.MaySkip"
            echo "[  FAILED  ] 1 test, listed below:"
            echo "[  FAILED  ] Param/Case.Fails/1, where GetParam() = 4"
            echo
            echo " 1 FAILED TEST" ;;
    esac
} | sed 's/$/\r/'
case "$kind" in fails) exit 1 ;; late-crash) exit 3 ;; esac
exit 0
EOF

# A build folder with one ctest entry per kind, each run through the project's wrapper.
make_build() { # $1 folder, then kinds
    local dir="$1" kind
    shift
    mkdir -p "$dir"
    for kind in "$@"; do
        echo "add_test($kind \"/bin/bash\" \"$root/scripts/run-gtest.sh\" \"$dir/test-results/$kind.txt\" \"/bin/bash\" \"$tmp/program.sh\" \"$kind\")"
    done > "$dir/CTestTestfile.cmake"
}
ctest_rc() { # $1 build folder, then ctest arguments; echoes the exit status
    local rc=0
    vq_ctest "$@" > "$tmp/ctest.out" 2>&1 || rc=$?
    echo "$rc"
}

make_build "$tmp/a" passes skips cut fails late-crash
check "a filter matching nothing fails" [ "$(ctest_rc "$tmp/a" -R nosuchtest)" != 0 ]
check "a program reaching its summary passes" [ "$(ctest_rc "$tmp/a" -R '^passes$')" = 0 ]
check "a program skipping a test passes" [ "$(ctest_rc "$tmp/a" -R '^skips$')" = 0 ]
check "a program that exits 0 before its summary fails" [ "$(ctest_rc "$tmp/a" -R '^cut$')" != 0 ]
check "and says why" grep -q "exit status 0) before gtest's final summary" "$tmp/ctest.out"
check "a program with a failed test fails" [ "$(ctest_rc "$tmp/a" -R '^fails$')" != 0 ]
check "a program that fails after its summary fails" [ "$(ctest_rc "$tmp/a" -R '^late-crash$')" != 0 ]

# All five together: the cases of the summaries (the program cut short counts only as such).
ctest_rc "$tmp/a" > /dev/null
check "cases are counted over the programs" [ "$(vq_case_counts "$tmp/a")" = "9 1 2 1" ]
check "the failed test is named" grep -qx "fail Param/Case.Fails/1" "$tmp/a/test-results/fails.txt"
summary="$(vq_build_summary "x86_64 build" "$tmp/a" 8 12)"
check "the summary line gives the cases" grep -qx "\[dev\] x86_64 build: tests FAILED, 12 s; cases: 9 passed, 1 failed, 2 skipped, 1 programs cut short:" <<< "$summary"
check "the summary lists the failed entries" eval 'grep -qx "\[dev\]   cut" <<< "$summary" && grep -qx "\[dev\]   fails" <<< "$summary"'

# Two builds: one skips a test the other runs.
make_build "$tmp/b" passes
ctest_rc "$tmp/b" > /dev/null
make_build "$tmp/c" skips
ctest_rc "$tmp/c" > /dev/null
check "a passing build's line" [ "$(vq_build_summary "i686 build" "$tmp/c" 0 3)" = "[dev] i686 build: tests passed, 3 s; cases: 2 passed, 0 failed, 1 skipped" ]
check "a test skipped on one build only is named" \
    [ "$(vq_one_sided_skips x86_64 "$tmp/b" i686 "$tmp/c")" = "Suite.MaySkip (skipped on i686 only)" ]
check "a test skipped on both is not" [ -z "$(vq_one_sided_skips x86_64 "$tmp/c" i686 "$tmp/c")" ]

tally
