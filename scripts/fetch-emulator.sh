#!/bin/bash
# Fetches the 32-bit emulator (scripts/wine-lib.sh names the version and the floor) into the
# build folder, through a private apt configuration whose only source is the backports suite
# of the Debian archive this machine already uses. Only the i386 emulator and its binfmt rule
# are unpacked; the machine's apt sources and packages stay as they are.
set -u
source "$(dirname "$0")/wine-lib.sh"

say() { echo "[setup] $*"; }
stop() { echo "[setup] $*" >&2; exit 1; }

vq_emulator_ready && exit 0
release="${VQ_QEMU_SUITE%-backports}"
apt="$VQ_BUILD/qemu-apt"
trap 'rm -rf "$apt"' EXIT

# Where the machine's own release comes from: the Debian archive among its sources. The
# downloaded lists say which source is Debian's; where there are none yet (a fresh machine
# before its first update), every source of that release is a candidate, and only one whose
# backports suite offers the emulator is taken.
archives() {
    {
        apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Origin: Debian' "Codename: $release"
        apt-get indextargets --no-release-info --format '$(REPO_URI)' 'Identifier: Packages' "Release: $release"
    } 2>/dev/null | awk 'NF && !seen[$0]++'
}

opts=(-q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
    -o Dir::Etc::Preferences="$apt/preferences" -o Dir::Etc::PreferencesParts="$apt/parts"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Dir::State::status=/dev/null
    -o APT::Sandbox::User=root)

# The versions of the emulator one archive's backports suite offers, one a line.
offered() { # $1 archive
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$apt/deb"
    echo "deb $1 $VQ_QEMU_SUITE main" > "$apt/sources.list"
    apt-get "${opts[@]}" update > "$apt/update.log" 2>&1 || return 1
    apt-cache "${opts[@]}" madison qemu-user 2>/dev/null | awk -F'|' '{gsub(/ /, "", $2); if ($2 != "") print $2}' \
        | awk '!seen[$0]++'
}

# The pinned version when it is offered, else the newest at or above the floor.
choose() { # versions, one a line, on stdin
    local v best=""
    while read -r v; do
        [ "$v" = "$VQ_QEMU_VERSION" ] && { echo "$v"; return; }
        vq_emulator_usable "$v" || continue
        if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
    done
    echo "$best"
}

tried=()
versions=""
archive=""
while read -r uri; do
    if versions="$(offered "$uri")" && [ -n "$versions" ]; then
        archive="$uri"
        break
    fi
    tried+=("$uri")
done < <(archives)
if [ -z "$archive" ]; then
    [ ${#tried[@]} -gt 0 ] || stop "the 32-bit emulator comes from Debian's $VQ_QEMU_SUITE: no Debian $release archive among this machine's apt sources"
    [ -f "$apt/update.log" ] && sed 's/^/[setup]   /' "$apt/update.log" >&2
    stop "no qemu-user in $VQ_QEMU_SUITE of ${tried[*]}"
fi

version="$(choose <<< "$versions")"
if [ -z "$version" ]; then
    stop "no usable 32-bit emulator: $archive $VQ_QEMU_SUITE offers qemu-user $(echo $versions | sed 's/ /, /g'), none of them a release at or above $VQ_QEMU_FLOOR; the pinned version ($VQ_QEMU_VERSION) is set in scripts/wine-lib.sh"
fi
why="the pinned version"
[ "$version" = "$VQ_QEMU_VERSION" ] \
    || why="the pinned $VQ_QEMU_VERSION is no longer offered; the newest at or above the known-good $VQ_QEMU_FLOOR"
say "fetching qemu-user $version from $archive $VQ_QEMU_SUITE: $why"
(cd "$apt/deb" && apt-get "${opts[@]}" download "qemu-user=$version" > "$apt/download.log" 2>&1) || {
    sed 's/^/[setup]   /' "$apt/download.log" >&2
    stop "could not download qemu-user $version"
}
rm -rf "$VQ_QEMU_DIR"
mkdir -p "$VQ_QEMU_DIR"
if ! dpkg-deb --fsys-tarfile "$apt"/deb/qemu-user_*.deb | tar -x -C "$VQ_QEMU_DIR" ./usr/bin/qemu-i386 \
    ./usr/libexec/qemu-binfmt/i386-binfmt-P ./usr/share/qemu/binfmt.d/qemu-i386.conf; then
    rm -rf "$VQ_QEMU_DIR"
    stop "qemu-user $version does not hold the i386 emulator where it used to"
fi
echo "$version" > "$VQ_QEMU_DIR/.vq-version"
