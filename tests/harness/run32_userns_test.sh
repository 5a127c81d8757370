#!/bin/bash
# A machine that gives no user namespace, where the emulator would be registered: the 32-bit
# route says so in the project's words, naming the cause, instead of unshare's "No space left
# on device" or a prefix that fails later for no visible reason.
#   run32_userns_test.sh SOURCE_DIR
set -u
root="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$root/tests/harness/check-tally.sh"

# A host that refuses 32-bit code, with an emulator fetched, whose kernel allows no user namespace.
export VQ_NO_32BIT=1 VQ_BUILD="$tmp/build" VQ_SYSCTL_ROOT="$tmp/sys"
unset VQ_USERNS VQ_HOST32
emu="$VQ_BUILD/qemu-user"
mkdir -p "$emu/usr/bin" "$emu/usr/share/qemu/binfmt.d" "$tmp/sys/user" "$tmp/bin"
printf '#!/bin/sh\n' > "$emu/usr/bin/qemu-i386"
chmod +x "$emu/usr/bin/qemu-i386"
echo ":qemu-i386:M::\\x7fELF:\\xff:/usr/libexec/qemu-binfmt/i386-binfmt-P:POCF" > "$emu/usr/share/qemu/binfmt.d/qemu-i386.conf"
echo "1:10.0.2+ds-2+deb13u1~bpo12+1" > "$emu/.vq-version"
echo 0 > "$tmp/sys/user/max_user_namespaces"
printf '#!/bin/sh\necho "unshare: unshare failed: No space left on device" >&2\nexit 1\n' > "$tmp/bin/unshare"
chmod +x "$tmp/bin/unshare"
export PATH="$tmp/bin:$PATH"
cause="this machine gives no user namespace, which the 32-bit emulator is registered in: the kernel allows none (sysctl user.max_user_namespaces is 0)"

rc=0
"$root/scripts/run32.sh" /bin/true > "$tmp/out" 2>&1 || rc=$?
check "run32.sh fails" [ "$rc" != 0 ]
check "run32.sh names the cause" grep -qxF "run32.sh: $cause" "$tmp/out"

# A 32-bit Windows program (a PE header for i386 is all the check reads).
{ printf 'MZ'; head -c 58 /dev/zero; printf '\x40\x00\x00\x00'; printf 'PE\0\0\x4c\x01'; head -c 64 /dev/zero; } > "$tmp/prog.exe"
rc=0
"$root/scripts/wine-run.sh" "$tmp/prog.exe" > "$tmp/out" 2>&1 || rc=$?
check "wine-run.sh refuses the 32-bit program" [ "$rc" != 0 ]
check "wine-run.sh names the cause" grep -qF "32-bit program, and $cause" "$tmp/out"
check "set-up's answer names the cause" \
    [ "$(bash -c 'source "$1/scripts/wine-lib.sh"; vq_no_32bit_reason' - "$root")" = "$cause" ]

tally
