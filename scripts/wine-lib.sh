# Wine and Xvfb plumbing shared by ./dev and scripts/wine-run.sh (sourced, not run).
# Two prefixes under the build folder: "headless" uses Wine's null graphics driver, "display"
# uses the X11 driver on an Xvfb screen inside Wine's virtual desktop.

VQ_ROOT="${VQ_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
VQ_BUILD="${VQ_BUILD:-$VQ_ROOT/build}"
case "$VQ_BUILD" in /*) ;; *) VQ_BUILD="$VQ_ROOT/$VQ_BUILD" ;; esac
export VQ_BUILD
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win32

vq_prefix() { echo "$VQ_BUILD/wine-$1"; }

# A running wineserver listens on a socket in a folder named after the prefix's device and inode;
# Debian's Wine keeps that folder under /tmp/wine-*/ (upstream under /tmp/.wine-UID/).
vq_server_running() { # $1 prefix
    local name s
    name="server-$(stat -c %D "$1")-$(printf %x "$(stat -c %i "$1")")"
    for s in /tmp/wine-*/"$name"/socket /tmp/.wine-"$(id -u)"/"$name"/socket; do
        [ -S "$s" ] && return 0
    done
    return 1
}

# Creates a prefix once: registry written and the server stopped before real use, so every
# later process starts with the right graphics driver.
vq_make_prefix() { # $1 mode
    local mode="$1" p
    p="$(vq_prefix "$mode")"
    [ -f "$p/.vq-ready-2" ] && return 0
    echo "[wine] creating the $mode prefix (once)" >&2
    rm -rf "$p"; mkdir -p "$p"
    (
        export WINEPREFIX="$p"
        unset DISPLAY
        wineboot -i </dev/null >/dev/null 2>&1
        wineserver -w
        mkdir -p "$p/drive_c/windows/Fonts"
        cp -n /usr/share/wine/fonts/* "$p/drive_c/windows/Fonts/" 2>/dev/null
        local reg=()
        if [ "$mode" = headless ]; then
            reg+=("HKCU\\Software\\Wine\\Drivers|Graphics|null")
        else
            reg+=("HKCU\\Software\\Wine\\Drivers|Graphics|x11")
            reg+=("HKCU\\Software\\Wine\\Explorer|Desktop|Default")
            reg+=("HKCU\\Software\\Wine\\Explorer\\Desktops|Default|1024x768")
        fi
        reg+=("HKCU\\Software\\Wine\\WineDbg|ShowCrashDialog|0")
        for r in "${reg[@]}"; do
            IFS='|' read -r key name value <<< "$r"
            wine reg add "$key" /v "$name" /d "$value" /f </dev/null >/dev/null 2>&1
        done
        # A crashing test program must end at once, not wait in a debugger holding its pipes.
        wine reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug" /v Debugger \
            /d "no-debugger.exe" /f </dev/null >/dev/null 2>&1
        wineserver -k; wineserver -w
    )
    touch "$p/.vq-ready-2"
}

# Starts an Xvfb at 24 bits on a free display; echoes the display name.
vq_start_xvfb() {
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    echo $! > "$VQ_BUILD/xvfb-$n.pid"
    local i
    for i in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    echo ":$n"
}

vq_stop_xvfb() { # $1 display
    local f="$VQ_BUILD/xvfb-${1#:}.pid"
    [ -f "$f" ] && kill "$(cat "$f")" 2>/dev/null
    rm -f "$f"
}

# Starts the prefix's wineserver with its standard streams detached (a child that inherits
# ctest's pipes keeps ctest waiting forever), then Wine's services the same way.
vq_start_server() { # $1 mode, $2 persistence (seconds, or "" for until stopped)
    local mode="$1" p lock
    p="$(vq_prefix "$mode")"
    # Builds run several Windows tools at once: one of them makes the prefix and starts the
    # server, the others wait for it.
    mkdir -p "$VQ_BUILD"
    exec {lock}>"$VQ_BUILD/.wine-$mode.lock"
    flock "$lock"
    vq_make_prefix "$mode"
    if ! vq_server_running "$p"; then
        WINEPREFIX="$p" wineserver "-p$2" </dev/null >/dev/null 2>&1 || true
        WINEPREFIX="$p" wine wineboot </dev/null >/dev/null 2>&1 || true
        # The desktop process is otherwise started by the first program that makes a window,
        # and would hold that program's output pipes for as long as the server lives.
        if [ "$mode" = headless ]; then
            WINEPREFIX="$p" setsid wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
        else
            WINEPREFIX="$p" setsid wine explorer.exe /desktop=Default,1024x768 </dev/null >/dev/null 2>&1 &
        fi
        sleep 1
    fi
    flock -u "$lock"
    exec {lock}>&-
}

vq_stop_server() { # $1 mode
    local p
    p="$(vq_prefix "$1")"
    if [ -d "$p" ]; then
        WINEPREFIX="$p" wineserver -k </dev/null >/dev/null 2>&1 || true
        WINEPREFIX="$p" wineserver -w </dev/null >/dev/null 2>&1 || true
    fi
    return 0
}
