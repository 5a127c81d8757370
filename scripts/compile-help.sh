#!/bin/bash
# Compiles the help pages into a .chm: compile-help.sh PROJECT.hhp OUT.chm
# The packaged compiler stores each page of the context map under the full path the page had on
# this machine, where HTML Help looks for its name inside the file; run from a throwaway root
# that holds the pages at its top, the full path and the name inside the file are the same.
set -euo pipefail
hhp="$1" out="$2"
src="$(cd "$(dirname "$hhp")" && pwd)"
compiler="$(readlink -f "$(command -v chmcmd)")"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
cp "$src"/* "$root/"
# The compiler, its libraries and the threading library its run-time opens by name.
libs=$(ldd "$compiler" | grep -o '/[^ ]*')
for lib in $libs "$(dirname "$(ldd "$compiler" | grep -o '/[^ ]*libc\.so[^ ]*')")"/libpthread.so.0; do
    [ -e "$lib" ] || continue
    mkdir -p "$root$(dirname "$lib")"
    cp -L "$lib" "$root$lib"
done
mkdir -p "$root$(dirname "$compiler")"
cp "$compiler" "$root$compiler"
run=(chroot "$root")
[ "$(id -u)" = 0 ] || run=(unshare -r chroot "$root")
if ! log=$("${run[@]}" "$compiler" --verbosity 0 "/$(basename "$hhp")" 2>&1); then
    echo "$log" >&2
    exit 1
fi
chm="$(sed -n 's/^Compiled file=//p' "$hhp" | tr -d '\r')"
mkdir -p "$(dirname "$out")"
cp "$root/$chm" "$out"
