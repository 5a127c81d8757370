#!/bin/bash
# The real player is padded to the fixed length; an oversized one is refused.
set -u
pad="$1"; player="$2"; length="$3"
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }
[ "$(stat -c %s "$player")" -eq "$length" ] || fail "player is $(stat -c %s "$player") bytes, not $length"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
head -c $((length + 1)) /dev/zero > "$tmp/big.exe"
if "$pad" "$tmp/big.exe" "$length" > "$tmp/out" 2>&1; then fail "oversized player was accepted"; fi
grep -q "larger than the fixed player length" "$tmp/out" || fail "no clear message: $(cat "$tmp/out")"
head -c 1000 /dev/urandom > "$tmp/small.exe"
cp "$tmp/small.exe" "$tmp/orig"
"$pad" "$tmp/small.exe" "$length" > /dev/null || fail "small player refused"
[ "$(stat -c %s "$tmp/small.exe")" -eq "$length" ] || fail "small player not padded"
cmp -n 1000 "$tmp/small.exe" "$tmp/orig" || fail "padding changed the program bytes"
[ -z "$(tail -c $((length - 1000)) "$tmp/small.exe" | tr -d '\0')" ] || fail "padding is not zero bytes"
echo "3 passed, 0 failed"
