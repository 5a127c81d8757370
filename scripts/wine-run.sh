#!/bin/bash
# Runs a Windows program in the project's Wine prefix:
#   wine-run.sh [--display] PROGRAM ARGS...
# Headless by default (null graphics driver). --display (or VQ_DISPLAY_TEST=1, set by ctest for
# display tests) uses the X11 driver on $VQ_XDISPLAY, $DISPLAY, or a private Xvfb.
set -u
source "$(dirname "$0")/wine-lib.sh"

mode=headless
if [ "${1:-}" = "--display" ]; then mode=display; shift; fi
[ "${VQ_DISPLAY_TEST:-}" = "1" ] && mode=display
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--display] PROGRAM ARGS..." >&2; exit 2; }

private_x=""
if [ "$mode" = display ]; then
    if [ -n "${VQ_XDISPLAY:-}" ]; then
        export DISPLAY="$VQ_XDISPLAY"
    elif [ -z "${DISPLAY:-}" ]; then
        private_x="$(vq_start_xvfb)"
        export DISPLAY="$private_x"
    fi
else
    unset DISPLAY
fi

export WINEPREFIX="$(vq_prefix "$mode")"
if [ -n "$private_x" ]; then
    vq_start_server "$mode" ""
else
    vq_start_server "$mode" 60
fi

prog="$1"; shift
wine "$prog" "$@"
rc=$?

if [ -n "$private_x" ]; then
    vq_stop_server "$mode"
    vq_stop_xvfb "$private_x"
fi
exit $rc
