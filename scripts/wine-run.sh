#!/bin/bash
# Runs a Windows program in the project's Wine prefix of its word size:
#   wine-run.sh [--display] PROGRAM ARGS...
# Headless by default (null graphics driver). --display (or VQ_DISPLAY_TEST=1, set by ctest for
# display tests) uses the X11 driver on $VQ_XDISPLAY, $DISPLAY, or a private Xvfb.
set -u
source "$(dirname "$0")/wine-lib.sh"

mode=headless
if [ "${1:-}" = "--display" ]; then mode=display; shift; fi
[ "${VQ_DISPLAY_TEST:-}" = "1" ] && mode=display
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--display] PROGRAM ARGS..." >&2; exit 2; }

prog="$1"; shift
bits="$(vq_pe_bits "$prog")"
[ -n "$bits" ] || { echo "wine-run.sh: $prog is not a 32- or 64-bit Windows program" >&2; exit 2; }
if [ "$bits" = 32 ] && ! vq_runs_32bit_programs; then
    echo "wine-run.sh: $prog is a 32-bit program, and $(vq_no_32bit_reason)" >&2
    exit 2
fi
vq_use_bits "$bits"

private_x=""
if [ "$mode" = display ]; then
    if [ "$bits" = 32 ] && [ -n "${VQ_XDISPLAY32:-}" ]; then
        export DISPLAY="$VQ_XDISPLAY32"
    elif [ "$bits" = 64 ] && [ -n "${VQ_XDISPLAY:-}" ]; then
        export DISPLAY="$VQ_XDISPLAY"
    elif [ -z "${DISPLAY:-}" ]; then
        private_x="$(vq_start_xvfb)" || exit 1
        export DISPLAY="$private_x"
    fi
else
    unset DISPLAY
fi

export WINEPREFIX="$(vq_prefix "$mode" "$bits")"
persist=60
[ -n "$private_x" ] && persist=""
if ! vq_start_server "$mode" "$persist" "$bits"; then
    [ -n "$private_x" ] && vq_stop_xvfb "$private_x"
    exit 1
fi

vq_wine "$prog" "$@"
rc=$?

if [ -n "$private_x" ]; then
    vq_stop_server "$mode" "$bits"
    vq_stop_xvfb "$private_x"
fi
exit $rc
