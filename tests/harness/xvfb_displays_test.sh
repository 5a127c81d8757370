#!/bin/bash
# X displays of runs started together: each gets its own, running before it is handed out, and
# stopping one that is gone already neither fails nor cuts short the exit trap that stops it.
#   xvfb_displays_test.sh SOURCE_DIR
set -u
root="$1"
VQ_BUILD="$(mktemp -d)"
export VQ_BUILD
source "$root/scripts/wine-lib.sh"
source "$root/tests/harness/check-tally.sh"
cleanup() {
    local f
    for f in "$VQ_BUILD"/xvfb-*.pid; do
        [ -f "$f" ] && [ "$(cat "/proc/$(cat "$f")/comm" 2>/dev/null)" = Xvfb ] && kill "$(cat "$f")"
    done
    rm -rf "$VQ_BUILD"
}
trap cleanup EXIT

serving() { # $1 display
    local pid
    pid="$(cat "$VQ_BUILD/xvfb-${1#:}.pid" 2>/dev/null)" || return 1
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] && [ -S "/tmp/.X11-unix/X${1#:}" ]
}

# Two runs asking at the same moment.
vq_start_xvfb > "$VQ_BUILD/first" &
vq_start_xvfb > "$VQ_BUILD/second" &
wait
first="$(cat "$VQ_BUILD/first")"
second="$(cat "$VQ_BUILD/second")"
check "both get a display ($first, $second)" eval '[ -n "$first" ] && [ -n "$second" ]'
check "the displays differ ($first, $second)" [ "$first" != "$second" ]
check "the first display's server runs" serving "$first"
check "the second display's server runs" serving "$second"

# The first server dies on its own; the trap that stops both still gets to its end.
pid="$(cat "$VQ_BUILD/xvfb-${first#:}.pid" 2>/dev/null)"
[ -n "$pid" ] && kill "$pid" 2>/dev/null
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
out="$(set -e; trap 'vq_stop_xvfb "$first"; vq_stop_xvfb "$second"; echo stopped' EXIT; true)"
check "the exit trap finishes" [ "$out" = stopped ]
check "no pid file is left" eval '[ ! -e "$VQ_BUILD/xvfb-${first#:}.pid" ] && [ ! -e "$VQ_BUILD/xvfb-${second#:}.pid" ]'
check "the second server is stopped" eval '! serving "$second"'

tally
