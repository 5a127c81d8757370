#!/bin/bash
# Runs a command on a host whose kernel refuses 32-bit x86 code, with such programs started
# through the emulator ./dev setup fetched:
#   run32.sh COMMAND ARGS...
# The emulator is registered in the binfmt_misc of a user namespace of the command's own (Linux
# 6.7 and later give each one its own), so nothing changes for the rest of the machine, and
# every process the command starts inherits the registration.
set -u
source "$(dirname "$0")/wine-lib.sh"

conf="$VQ_QEMU_DIR/usr/share/qemu/binfmt.d/qemu-i386.conf"
if ! vq_emulator_ready || [ ! -f "$conf" ]; then
    echo "run32.sh: no 32-bit emulator in $VQ_QEMU_DIR (./dev setup fetches it)" >&2
    exit 125
fi
# unshare's own complaint ("No space left on device") would not say what is missing.
problem="$(vq_userns_problem)"
if [ -n "$problem" ]; then
    echo "run32.sh: $problem" >&2
    exit 125
fi
# The package's rule, with its interpreter taken from the unpacked tree. Its F flag opens the
# interpreter now, so the rule keeps working whatever the command's mounts.
rule="$(sed "s|:/usr/libexec/qemu-binfmt/|:$VQ_QEMU_DIR/usr/libexec/qemu-binfmt/|" "$conf")"

exec unshare --user --map-root-user --mount --fork --kill-child /bin/bash -c '
    if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null \
        || ! printf "%s\n" "$1" > /proc/sys/fs/binfmt_misc/register; then
        echo "run32.sh: cannot register the emulator in a user namespace (needs Linux 6.7 or later)" >&2
        exit 125
    fi
    shift
    exec "$@"' run32 "$rule" "$@"
