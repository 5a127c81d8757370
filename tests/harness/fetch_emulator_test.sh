#!/bin/bash
# The emulator's fetch against local archives standing in for Debian's: the pinned version when
# the backports suite offers it, else the newest at or above the floor, else a stop that says
# what is offered and where the pin is. The machine's apt lists are empty here, as on a fresh
# machine, and the first source of the release has no backports suite at all.
#   fetch_emulator_test.sh SOURCE_DIR
set -u
root="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$root/tests/harness/check-tally.sh"

arch="$(dpkg --print-architecture)"
pin="$(VQ_BUILD="$tmp" bash -c 'source "$1/scripts/wine-lib.sh"; echo "$VQ_QEMU_VERSION"' - "$root")"

# A stand-in qemu-user package holding the three files set-up unpacks.
make_deb() { # $1 version, $2 output
    local d="$tmp/pkg"
    rm -rf "$d"
    mkdir -p "$d/DEBIAN" "$d/usr/bin" "$d/usr/libexec/qemu-binfmt" "$d/usr/share/qemu/binfmt.d"
    printf 'Package: qemu-user\nVersion: %s\nArchitecture: %s\nMaintainer: test <test@localhost>\nDescription: stand-in\n' \
        "$1" "$arch" > "$d/DEBIAN/control"
    printf '#!/bin/sh\necho "%s"\n' "$1" > "$d/usr/bin/qemu-i386"
    chmod 755 "$d/usr/bin/qemu-i386"
    cp "$d/usr/bin/qemu-i386" "$d/usr/libexec/qemu-binfmt/i386-binfmt-P"
    echo ":qemu-i386:M::\\x7fELF:\\xff\\xff:/usr/libexec/qemu-binfmt/i386-binfmt-P:POCF" \
        > "$d/usr/share/qemu/binfmt.d/qemu-i386.conf"
    dpkg-deb -Zgzip --root-owner-group --build "$d" "$2" > /dev/null
}

# An archive whose backports suite offers those versions of the emulator.
make_archive() { # $1 folder, then versions
    local a="$1" v n=0
    shift
    rm -rf "$a"
    mkdir -p "$a/pool" "$a/dists/bookworm-backports/main/binary-$arch"
    for v in "$@"; do
        n=$((n + 1))
        make_deb "$v" "$a/pool/qemu-user_$n.deb"
    done
    (cd "$a" && dpkg-scanpackages -m pool /dev/null > "dists/bookworm-backports/main/binary-$arch/Packages" 2> /dev/null)
    local rel="$a/dists/bookworm-backports/Release" pk="main/binary-$arch/Packages"
    {
        printf 'Origin: Debian Backports\nSuite: bookworm-backports\nCodename: bookworm-backports\n'
        printf 'Architectures: %s\nComponents: main\nDate: %s\nSHA256:\n' "$arch" "$(date -Ru)"
        printf ' %s %s %s\n' "$(sha256sum < "$a/dists/bookworm-backports/$pk" | cut -d' ' -f1)" \
            "$(stat -c %s "$a/dists/bookworm-backports/$pk")" "$pk"
    } > "$rel"
}

# The machine as set-up meets it: two sources of the release, lists never downloaded. The local
# archives are unsigned, which only this test allows.
mkdir -p "$tmp/lists/partial" "$tmp/cache" "$tmp/parts" "$tmp/other"
cat > "$tmp/sources.list" <<EOF
deb file:$tmp/other bookworm main
deb file:$tmp/archive bookworm main
EOF
cat > "$tmp/apt.conf" <<EOF
Dir::Etc::SourceList "$tmp/sources.list";
Dir::Etc::SourceParts "$tmp/parts";
Dir::State::Lists "$tmp/lists";
Dir::Cache "$tmp/cache";
Acquire::AllowInsecureRepositories "true";
APT::Get::AllowUnauthenticated "true";
Acquire::Languages "none";
EOF

fetch() { # leaves the output in $tmp/out, the exit status in $rc
    rc=0
    APT_CONFIG="$tmp/apt.conf" VQ_BUILD="$tmp/build" "$root/scripts/fetch-emulator.sh" > "$tmp/out" 2>&1 || rc=$?
}
fetched() { cat "$tmp/build/qemu-user/.vq-version" 2>/dev/null; }
ready() { VQ_BUILD="$tmp/build" bash -c 'source "$1/scripts/wine-lib.sh"; vq_emulator_ready' - "$root"; }
said() { grep -qF -- "$1" "$tmp/out" || { echo "  output was:"; sed 's/^/    /' "$tmp/out"; return 1; }; }
no_private_apt() { [ ! -e "$tmp/build/qemu-apt" ]; }

# The pin wins over a newer version.
make_archive "$tmp/archive" "$pin" "1:10.2.0+ds-1~bpo12+1"
fetch
check "the pinned version is fetched" eval '[ "$rc" = 0 ] && [ "$(fetched)" = "$pin" ]'
check "the line names the pinned version" said "qemu-user $pin from file:$tmp/archive/ bookworm-backports"
check "the line says it is the pinned version" said "the pinned version"
check "the emulator is unpacked" [ -x "$tmp/build/qemu-user/usr/bin/qemu-i386" ]
check "the pinned version is ready" ready
check "the private apt folder is gone" no_private_apt

# The pin is gone: the newest at or above the floor.
rm -rf "$tmp/build"
make_archive "$tmp/archive" "1:7.2+dfsg-7+deb12u7" "1:10.0.13+ds-0+deb13u1~bpo12+1" "1:10.0.8+ds-1~bpo12+1"
fetch
check "the newest usable version is fetched" eval '[ "$rc" = 0 ] && [ "$(fetched)" = "1:10.0.13+ds-0+deb13u1~bpo12+1" ]'
check "the line names it and why" said "qemu-user 1:10.0.13+ds-0+deb13u1~bpo12+1 from file:$tmp/archive/ bookworm-backports: the pinned $pin is no longer offered"
check "a fetched version above the floor is ready" ready
fetch
check "a ready emulator is not fetched again" eval '[ "$rc" = 0 ] && [ ! -s "$tmp/out" ]'

# Nothing at or above the floor (a pre-release is not): a stop that lists the offer and names the pin's file.
rm -rf "$tmp/build"
make_archive "$tmp/archive" "1:7.2+dfsg-7+deb12u7" "1:10.0.0~rc1+ds-1~bpo12+1"
fetch
check "set-up stops" eval '[ "$rc" != 0 ] && [ -z "$(fetched)" ]'
check "the stop lists what is offered" eval 'said "offers qemu-user" && said "1:7.2+dfsg-7+deb12u7" && said "1:10.0.0~rc1+ds-1~bpo12+1"'
check "the stop names the floor and the pin's file" said "none of them a release at or above 10.0; the pinned version ($pin) is set in scripts/wine-lib.sh"
check "the private apt folder is gone after the stop" no_private_apt

# A version below the floor left by hand in the build folder is not ready.
mkdir -p "$tmp/build/qemu-user/usr/bin"
cp "$tmp/pkg/usr/bin/qemu-i386" "$tmp/build/qemu-user/usr/bin/"
echo "1:7.2+dfsg-7+deb12u7" > "$tmp/build/qemu-user/.vq-version"
check "a version below the floor is not ready" eval '! ready'

tally
