#!/bin/bash
# Cross-builds the third-party libraries from Debian's source packages into $VQ_DEPS.
# Nothing third-party is ever committed: this script fetches and builds it, and rebuilds
# a library only when its pinned version changes.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS="${VQ_DEPS:-$ROOT/build/deps}"
TOOLCHAIN="$ROOT/cmake/mingw-i686.cmake"
JOBS="$(nproc)"

PNG_VER="1.6.39-2+deb12u5"
JPEG_VER="1:2.1.5-2"
ZLIB_VER="1:1.2.13.dfsg-1"
GTEST_VER="$(dpkg-query -W -f='${Version}' googletest)"

mkdir -p "$DEPS/src" "$DEPS/editor" "$DEPS/player"

stamp_ok() { [ -f "$DEPS/$1.stamp" ] && [ "$(cat "$DEPS/$1.stamp")" = "$2" ]; }
stamp_set() { echo "$2" > "$DEPS/$1.stamp"; }

# Unpacks a Debian source package (patches applied) into $DEPS/src/<name> and echoes that folder.
fetch_source() {
    local pkg="$1" ver="$2" dir="$DEPS/src/$1"
    if [ ! -f "$dir/.unpacked-$ver" ]; then
        rm -rf "$dir" "$DEPS/src/dl-$pkg"
        mkdir -p "$DEPS/src/dl-$pkg"
        (cd "$DEPS/src/dl-$pkg" && apt-get source -qq --download-only "$pkg=$ver" >/dev/null 2>&1 \
            || { echo "apt-get source $pkg=$ver failed (is deb-src enabled?)" >&2; exit 1; })
        (cd "$DEPS/src/dl-$pkg" && dpkg-source -q -x ./*.dsc "$dir" >/dev/null 2>&1)
        touch "$dir/.unpacked-$ver"
        rm -rf "$DEPS/src/dl-$pkg"
    fi
    echo "$dir"
}

cmake_cross() {
    cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

SIZE_FLAGS="-Os -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables -msse2 -mfpmath=sse"

# zlib for the player: only what inflating needs, built small. The editor uses Debian's mingw zlib.
if ! stamp_ok zlib-player "$ZLIB_VER"; then
    echo "[deps] zlib (player, inflate only) $ZLIB_VER"
    src="$(fetch_source zlib "$ZLIB_VER")"
    out="$DEPS/player"; mkdir -p "$out/lib" "$out/include" "$DEPS/obj/zlib"
    for f in inflate inftrees inffast adler32 crc32 zutil; do
        i686-w64-mingw32-gcc-posix $SIZE_FLAGS -DNO_GZIP -c "$src/$f.c" -o "$DEPS/obj/zlib/$f.o"
    done
    rm -f "$out/lib/libz.a"
    i686-w64-mingw32-gcc-ar-posix rcs "$out/lib/libz.a" "$DEPS"/obj/zlib/*.o
    cp "$src/zlib.h" "$src/zconf.h" "$out/include/"
    stamp_set zlib-player "$ZLIB_VER"
fi

build_png() { # $1 flavour, $2 zlib include dir, $3 C flags, $4 extra dfa file or ""
    local flav="$1" src out bdir
    src="$(fetch_source libpng1.6 "$PNG_VER")"
    out="$DEPS/$flav"; bdir="$DEPS/obj/png-$flav"
    rm -rf "$bdir"; mkdir -p "$bdir"
    local extra=()
    [ -n "$4" ] && extra+=("-DDFA_XTRA=$4")
    (cd "$bdir" && cmake_cross "$src" -DCMAKE_INSTALL_PREFIX="$out" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
        -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=ON \
        -DCMAKE_C_FLAGS="-I$2 $3" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON -DSKIP_INSTALL_EXPORT=ON "${extra[@]}" \
        && ninja -j"$JOBS" png_static >/dev/null && ninja install >/dev/null 2>&1 || true)
    [ -f "$out/lib/libpng16.a" ] || cp "$bdir/libpng16.a" "$out/lib/" 2>/dev/null || true
    [ -f "$out/lib/libpng16.a" ] || { echo "libpng ($flav) build failed" >&2; exit 1; }
    mkdir -p "$out/include"
    cp "$src/png.h" "$src/pngconf.h" "$bdir/pnglibconf.h" "$out/include/"
}

if ! stamp_ok png-editor "$PNG_VER"; then
    echo "[deps] libpng (editor) $PNG_VER"
    build_png editor /usr/i686-w64-mingw32/include "-O2 -msse2 -mfpmath=sse" ""
    stamp_set png-editor "$PNG_VER"
fi

if ! stamp_ok png-player "$PNG_VER-ro2"; then
    echo "[deps] libpng (player, read only) $PNG_VER"
    dfa="$DEPS/obj/player-png.dfa"; mkdir -p "$DEPS/obj"
    printf 'option WRITE off\noption SIMPLIFIED_READ off\noption SIMPLIFIED_WRITE off\noption CONSOLE_IO off\n' > "$dfa"
    build_png player "$DEPS/player/include" "$SIZE_FLAGS" "$dfa"
    stamp_set png-player "$PNG_VER-ro2"
fi

if ! stamp_ok jpeg-editor "$JPEG_VER"; then
    echo "[deps] libjpeg-turbo (editor, libjpeg 6b API) $JPEG_VER"
    src="$(fetch_source libjpeg-turbo "$JPEG_VER")"
    bdir="$DEPS/obj/jpeg"; rm -rf "$bdir"; mkdir -p "$bdir"
    (cd "$bdir" && cmake_cross "$src" -DCMAKE_INSTALL_PREFIX="$DEPS/editor" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_JPEG7=OFF -DWITH_ARITH_ENC=OFF -DWITH_ARITH_DEC=ON \
        -DCMAKE_C_FLAGS="-O2 -msse2 -mfpmath=sse" && ninja -j"$JOBS" jpeg-static >/dev/null)
    mkdir -p "$DEPS/editor/lib" "$DEPS/editor/include"
    cp "$bdir/libjpeg.a" "$DEPS/editor/lib/"
    cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$bdir/jconfig.h" "$DEPS/editor/include/"
    stamp_set jpeg-editor "$JPEG_VER"
fi

if ! stamp_ok gtest "$GTEST_VER"; then
    echo "[deps] googletest $GTEST_VER"
    bdir="$DEPS/obj/gtest"; rm -rf "$bdir"; mkdir -p "$bdir"
    (cd "$bdir" && cmake_cross /usr/src/googletest -DCMAKE_INSTALL_PREFIX="$DEPS/editor" -DBUILD_SHARED_LIBS=OFF \
        -Dgtest_disable_pthreads=OFF -DCMAKE_CXX_FLAGS="-O1 -msse2 -mfpmath=sse" && ninja -j"$JOBS" >/dev/null \
        && ninja install >/dev/null)
    stamp_set gtest "$GTEST_VER"
fi
