#!/bin/bash
# Pads the linked player with zero bytes to its fixed length, and refuses a player that has
# outgrown it (the project behind it would no longer be at the offset the player reads).
set -eu
file="$1"; length="$2"
size=$(stat -c %s "$file")
if [ "$size" -gt "$length" ]; then
    echo "error: $file is $size bytes, larger than the fixed player length $length; the embedded project offset would break" >&2
    exit 1
fi
echo "player: $size bytes unpadded ($((length - size)) bytes to spare of $length)"
truncate -s "$length" "$file"
