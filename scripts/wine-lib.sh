# Wine and Xvfb plumbing shared by ./dev and scripts/wine-run.sh (sourced, not run).
# Prefixes live under the build folder, one per mode and word size: "headless" uses Wine's null
# graphics driver, "display" the X11 driver on an Xvfb screen inside Wine's virtual desktop.
# 64-bit programs run in win64 prefixes through the 64-bit loader; 32-bit ones in win32 prefixes,
# natively where the kernel runs 32-bit code, else through a user-mode emulator (scripts/run32.sh).

VQ_ROOT="${VQ_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
VQ_BUILD="${VQ_BUILD:-$VQ_ROOT/build}"
case "$VQ_BUILD" in /*) ;; *) VQ_BUILD="$VQ_ROOT/$VQ_BUILD" ;; esac
export VQ_BUILD
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The word size of a Windows program from its PE header: 32 or 64 (empty when not a PE file).
vq_pe_bits() { # $1 program
    local off machine
    off=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ')
    [ -n "$off" ] || return 0
    machine=$(od -An -t x2 -j $((off + 4)) -N 2 "$1" 2>/dev/null | tr -d ' ')
    case "$machine" in
        014c) echo 32 ;;
        8664) echo 64 ;;
    esac
}

# Whether this host runs 32-bit x86 code: a 13-byte 32-bit Linux program that exits with 42.
# Kernels with their 32-bit emulation switched off refuse it. VQ_NO_32BIT=1 pretends they do.
vq_host_runs_32bit() {
    [ "${VQ_NO_32BIT:-}" = "1" ] && return 1
    if [ -z "${VQ_HOST32:-}" ]; then
        local probe
        probe="$(mktemp /tmp/vq-probe32.XXXXXX)"
        # ELF header, one program header, then: mov eax,1; mov ebx,42; int 0x80
        printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' > "$probe"
        chmod +x "$probe"
        local rc=0
        "$probe" >/dev/null 2>&1 || rc=$?
        rm -f "$probe"
        if [ "$rc" = 42 ]; then VQ_HOST32=yes; else VQ_HOST32=no; fi
        export VQ_HOST32
    fi
    [ "$VQ_HOST32" = yes ]
}

# The emulator for hosts whose kernel refuses 32-bit code, pinned here: Debian 12's own (7.2) takes
# MAP_FIXED_NOREPLACE as a hint, which 32-bit Wine cannot start under. ./dev setup fetches this
# version into the build folder; the machine's apt sources stay as they are.
VQ_QEMU_SUITE=bookworm-backports
VQ_QEMU_VERSION="1:10.0.2+ds-2+deb13u1~bpo12+1"
VQ_QEMU_DIR="$VQ_BUILD/qemu-user"

vq_emulator_ready() {
    [ "$(cat "$VQ_QEMU_DIR/.vq-version" 2>/dev/null)" = "$VQ_QEMU_VERSION" ]
}

# Whether 32-bit Windows programs run here at all: natively, or through the fetched emulator.
vq_runs_32bit_programs() {
    vq_host_runs_32bit || vq_emulator_ready
}

vq_prefix() { # $1 mode, $2 bits (64 by default)
    if [ "${2:-64}" = 32 ]; then echo "$VQ_BUILD/wine-$1"; else echo "$VQ_BUILD/wine64-$1"; fi
}

# Points the Wine commands of this shell at the loader and server of one word size. Debian's
# /usr/bin/wine would pick the 32-bit loader whenever it is installed. Under emulation the 32-bit
# loader runs through scripts/run32.sh, and the server is the 64-bit one, which serves 32-bit
# programs as well and then costs no emulation.
vq_use_bits() { # $1 bits
    VQ_RUN32=()
    if [ "$1" = 32 ]; then
        export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine WINESERVER=/usr/lib/wine/wineserver32
        if ! vq_host_runs_32bit; then
            WINESERVER=/usr/lib/wine/wineserver64
            VQ_RUN32=("$VQ_ROOT/scripts/run32.sh")
        fi
    else
        export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
    fi
}
vq_wine() { "${VQ_RUN32[@]}" "$WINELOADER" "$@"; }
vq_wineserver() { "$WINESERVER" "$@"; }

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
# later process starts with the right graphics driver. Fails loudly: a half-made prefix would
# make every test fail in a way that hides the cause.
vq_make_prefix() { # $1 mode, $2 bits
    local mode="$1" bits="$2" p
    p="$(vq_prefix "$mode" "$bits")"
    { [ -f "$p/.vq-ready-3" ] || [ -f "$p/.vq-ready-2" ]; } && return 0
    echo "[wine] creating the $bits-bit $mode prefix (once)" >&2
    rm -rf "$p"; mkdir -p "$p"
    if ! (
        set -e
        vq_use_bits "$bits"
        export WINEPREFIX="$p"
        unset DISPLAY
        vq_wine wineboot -i </dev/null >/dev/null 2>&1
        vq_wineserver -w
        [ -f "$p/system.reg" ] || { echo "[wine] wineboot made no registry in $p" >&2; exit 1; }
        mkdir -p "$p/drive_c/windows/Fonts"
        local fonts=(/usr/share/wine/fonts/*)
        [ -e "${fonts[0]}" ] || { echo "[wine] no fonts in /usr/share/wine/fonts (package fonts-wine)" >&2; exit 1; }
        cp -n "${fonts[@]}" "$p/drive_c/windows/Fonts/"
        local reg=()
        if [ "$mode" = headless ]; then
            reg+=("HKCU\\Software\\Wine\\Drivers|Graphics|null")
        else
            reg+=("HKCU\\Software\\Wine\\Drivers|Graphics|x11")
            reg+=("HKCU\\Software\\Wine\\Explorer|Desktop|Default")
            reg+=("HKCU\\Software\\Wine\\Explorer\\Desktops|Default|1024x768")
        fi
        reg+=("HKCU\\Software\\Wine\\WineDbg|ShowCrashDialog|0")
        # A crashing test program must end at once, not wait in a debugger holding its pipes.
        reg+=("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug|Debugger|no-debugger.exe")
        for r in "${reg[@]}"; do
            IFS='|' read -r key name value <<< "$r"
            vq_wine reg add "$key" /v "$name" /d "$value" /f </dev/null >/dev/null 2>&1
        done
        vq_wineserver -k || true
        vq_wineserver -w
    ); then
        echo "[wine] could not create the $bits-bit $mode prefix in $p" >&2
        return 1
    fi
    touch "$p/.vq-ready-3"
}

# Starts an Xvfb at 24 bits on a free display; echoes the display name.
vq_start_xvfb() {
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    mkdir -p "$VQ_BUILD"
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

# Holds the prefix's lock (its descriptor in VQ_PREFIX_LOCK) until the caller closes it.
vq_lock_prefix() { # $1 mode, $2 bits
    mkdir -p "$VQ_BUILD"
    exec {VQ_PREFIX_LOCK}>"$VQ_BUILD/.wine$2-$1.lock"
    flock "$VQ_PREFIX_LOCK"
}

# Makes the prefix now, when it is missing, without starting its server: a 32-bit prefix
# takes minutes under emulation, which a caller can spend on other work meanwhile.
vq_prepare_prefix() { # $1 mode, $2 bits
    local rc=0
    vq_lock_prefix "$1" "$2"
    vq_make_prefix "$1" "$2" || rc=1
    flock -u "$VQ_PREFIX_LOCK"
    exec {VQ_PREFIX_LOCK}>&-
    return $rc
}

# Starts the prefix's wineserver with its standard streams detached (a child that inherits
# ctest's pipes keeps ctest waiting forever), then Wine's services the same way.
vq_start_server() { # $1 mode, $2 persistence (seconds, or "" for until stopped), $3 bits
    local mode="$1" bits="${3:-64}" p lock rc=0
    p="$(vq_prefix "$mode" "$bits")"
    # Builds run several Windows tools at once: one of them makes the prefix and starts the
    # server, the others wait for it.
    vq_lock_prefix "$mode" "$bits"
    lock=$VQ_PREFIX_LOCK
    if vq_make_prefix "$mode" "$bits"; then
        if ! vq_server_running "$p"; then
            (
                vq_use_bits "$bits"
                export WINEPREFIX="$p"
                vq_wineserver "-p$2" </dev/null >/dev/null 2>&1 || true
                vq_wine wineboot </dev/null >/dev/null 2>&1 || true
                # The desktop process is otherwise started by the first program that makes a window,
                # and would hold that program's output pipes for as long as the server lives.
                local desk=/desktop
                [ "$mode" = display ] && desk=/desktop=Default,1024x768
                setsid "${VQ_RUN32[@]}" "$WINELOADER" explorer.exe "$desk" </dev/null >/dev/null 2>&1 &
            )
            sleep 1
        fi
    else
        rc=1
    fi
    flock -u "$lock"
    exec {lock}>&-
    return $rc
}

vq_stop_server() { # $1 mode, $2 bits
    local p bits="${2:-64}"
    p="$(vq_prefix "$1" "$bits")"
    if [ -d "$p" ]; then
        (
            vq_use_bits "$bits"
            export WINEPREFIX="$p"
            vq_wineserver -k </dev/null >/dev/null 2>&1 || true
            vq_wineserver -w </dev/null >/dev/null 2>&1 || true
        )
    fi
    return 0
}
