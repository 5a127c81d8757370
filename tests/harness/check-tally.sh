# What the script tests share (sourced): a tally of checks and its verdict.
passed=0
failed=0
check() { # $1 what, then a command that holds when it is right
    local what="$1"
    shift
    if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what"; failed=$((failed + 1)); fi
}
# The last command of a test: the tally, and its exit status.
tally() {
    echo "$passed passed, $failed failed"
    [ "$failed" = 0 ]
}
