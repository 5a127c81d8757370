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

# The emulator for hosts whose kernel refuses 32-bit code. ./dev setup fetches it into the build
# folder (scripts/fetch-emulator.sh); the machine's apt sources stay as they are. The pinned
# version is the one tested; a backports suite keeps only its newest version, so when the pin is
# gone the newest one offered at or above the floor is taken instead. Debian 12's own (7.2) takes
# MAP_FIXED_NOREPLACE as a hint, which 32-bit Wine cannot start under; 10.0 is known to work.
VQ_QEMU_SUITE=bookworm-backports
VQ_QEMU_VERSION="1:10.0.2+ds-2+deb13u1~bpo12+1"
VQ_QEMU_FLOOR=10.0
VQ_QEMU_DIR="$VQ_BUILD/qemu-user"

# Whether a Debian version of the emulator is one 32-bit Wine starts under: a release (no "~"
# in its upstream part) at or above the floor, whatever its epoch and Debian revision.
vq_emulator_usable() { # $1 version
    local upstream="${1#*:}"
    upstream="${upstream%-*}"
    case "$upstream" in "" | *~*) return 1 ;; esac
    dpkg --compare-versions "$upstream" ge "$VQ_QEMU_FLOOR" 2>/dev/null
}

# The version fetched into the build folder; empty when there is none.
vq_emulator_version() {
    [ -x "$VQ_QEMU_DIR/usr/bin/qemu-i386" ] || return 0
    cat "$VQ_QEMU_DIR/.vq-version" 2>/dev/null || true
}

vq_emulator_ready() {
    local v
    v="$(vq_emulator_version)"
    [ -n "$v" ] && vq_emulator_usable "$v"
}

# Why the emulator cannot be registered for a command here, the project's own words; empty
# when it can. run32.sh registers it in the binfmt_misc of a user namespace: the kernel must
# give one, and give it a binfmt_misc of its own (Linux 6.7 and later). Probed once per run:
# the answer is kept in VQ_USERNS ("ok" or the reason) and exported.
vq_probe_userns() {
    if [ -z "${VQ_USERNS:-}" ]; then
        local err sys="${VQ_SYSCTL_ROOT:-/proc/sys}" cause
        if ! err="$(unshare --user --map-root-user true 2>&1)"; then
            err="$(echo "$err" | tail -n 1)"
            if [ "$(cat "$sys/user/max_user_namespaces" 2>/dev/null)" = 0 ]; then
                cause="the kernel allows none (sysctl user.max_user_namespaces is 0)"
            elif [ "$(id -u)" != 0 ] && [ "$(cat "$sys/kernel/unprivileged_userns_clone" 2>/dev/null)" = 0 ]; then
                cause="the kernel allows none to unprivileged users (sysctl kernel.unprivileged_userns_clone is 0)"
            elif [ "$(cat "$sys/kernel/apparmor_restrict_unprivileged_userns" 2>/dev/null)" = 1 ]; then
                cause="AppArmor restricts them (sysctl kernel.apparmor_restrict_unprivileged_userns is 1)"
            else
                cause="creating one failed ($err); a container's policy may forbid them"
            fi
            VQ_USERNS="this machine gives no user namespace, which the 32-bit emulator is registered in: $cause"
        elif ! unshare --user --map-root-user --mount /bin/sh -c \
            'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc' >/dev/null 2>&1; then
            VQ_USERNS="this kernel ($(uname -r)) gives a user namespace no binfmt_misc of its own, which the 32-bit emulator is registered in (Linux 6.7 or later)"
        else
            VQ_USERNS=ok
        fi
        export VQ_USERNS
    fi
}

vq_userns_problem() {
    vq_probe_userns
    [ "$VQ_USERNS" = ok ] || echo "$VQ_USERNS"
}

# Whether 32-bit Windows programs run here at all: natively, or through the fetched emulator.
vq_runs_32bit_programs() {
    vq_host_runs_32bit && return 0
    vq_emulator_ready || return 1
    vq_probe_userns
    [ "$VQ_USERNS" = ok ]
}

# Why 32-bit programs do not run here, for the summaries; empty when they do.
vq_no_32bit_reason() {
    vq_runs_32bit_programs && return 0
    if ! vq_emulator_ready; then
        echo "this host runs 32-bit code only through the emulator ./dev setup fetches, and there is none in $VQ_QEMU_DIR"
    else
        vq_userns_problem
    fi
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

# Starts an Xvfb at 24 bits on a display nobody else holds: the server picks it itself and
# names it once it takes connections, so runs started together never share one. Echoes the
# display name; fails when the server did not come up.
vq_start_xvfb() {
    mkdir -p "$VQ_BUILD"
    local named pid n="" i
    named="$(mktemp "$VQ_BUILD/.xvfb-display.XXXXXX")"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$named" </dev/null >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 100); do
        # The number arrives with its newline in one write.
        IFS= read -r n < "$named" && break
        n=""
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$named"
    if [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null || [ ! -S "/tmp/.X11-unix/X$n" ]; then
        kill "$pid" 2>/dev/null || true
        echo "[x] Xvfb did not start" >&2
        return 1
    fi
    echo "$pid" > "$VQ_BUILD/xvfb-$n.pid"
    echo ":$n"
}

# Stops an Xvfb this project started; one that is gone already is no failure.
vq_stop_xvfb() { # $1 display
    local f="$VQ_BUILD/xvfb-${1#:}.pid" pid=""
    [ -f "$f" ] && pid="$(cat "$f" 2>/dev/null)"
    # The number may belong to another process by now.
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
        kill "$pid" 2>/dev/null || true
        local i
        for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -f "$f"
    return 0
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
