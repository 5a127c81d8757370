#!/bin/bash
# Cross-builds the third-party libraries from Debian's source packages into $VQ_DEPS/<arch>,
# for each word size given (i686, x86_64; both by default). Nothing third-party is ever
# committed: this script fetches and builds it, and rebuilds a library only when its pinned
# version or build recipe changes.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS="${VQ_DEPS:-$ROOT/build/deps}"
JOBS="$(nproc)"

PNG_VER="1.6.39-2+deb12u5"
JPEG_VER="1:2.1.5-2"
ZLIB_VER="1:1.2.13.dfsg-1"
GTEST_VER="$(dpkg-query -W -f='${Version}' googletest)"

mkdir -p "$DEPS/src"
# Several builds may set up at once; one builds, the others wait and then find it done.
exec {deps_lock}>"$DEPS/.lock"
flock "$deps_lock"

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

build_arch() { # $1 arch: i686 or x86_64
    local arch="$1"
    local triple="$arch-w64-mingw32"
    local toolchain="$ROOT/cmake/mingw-$arch.cmake"
    local top="$DEPS/$arch"
    local size_flags="-Os -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables -msse2 -mfpmath=sse"
    local src out bdir
    mkdir -p "$top/editor" "$top/player" "$top/obj"

    stamp_ok() { [ -f "$top/$1.stamp" ] && [ "$(cat "$top/$1.stamp")" = "$2" ]; }
    stamp_set() { echo "$2" > "$top/$1.stamp"; }
    cmake_cross() {
        cmake -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    }

    # zlib for the player: only what inflating needs, built small. The editor uses Debian's mingw zlib.
    if ! stamp_ok zlib-player "$ZLIB_VER"; then
        echo "[deps] $arch zlib (player, inflate only) $ZLIB_VER"
        src="$(fetch_source zlib "$ZLIB_VER")"
        out="$top/player"; bdir="$top/obj/zlib"; mkdir -p "$out/lib" "$out/include" "$bdir"
        for f in inflate inftrees inffast adler32 crc32 zutil; do
            "$triple-gcc-posix" $size_flags -DNO_GZIP -c "$src/$f.c" -o "$bdir/$f.o"
        done
        rm -f "$out/lib/libz.a"
        "$triple-gcc-ar-posix" rcs "$out/lib/libz.a" "$bdir"/*.o
        cp "$src/zlib.h" "$src/zconf.h" "$out/include/"
        stamp_set zlib-player "$ZLIB_VER"
    fi

    build_png() { # $1 flavour, $2 zlib include dir, $3 C flags, $4 extra dfa file or ""
        local flav="$1"
        src="$(fetch_source libpng1.6 "$PNG_VER")"
        out="$top/$flav"; bdir="$top/obj/png-$flav"
        rm -rf "$bdir"; mkdir -p "$bdir"
        local extra=()
        [ -n "$4" ] && extra+=("-DDFA_XTRA=$4")
        (cd "$bdir" && cmake_cross "$src" -DCMAKE_INSTALL_PREFIX="$out" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
            -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=ON \
            -DCMAKE_C_FLAGS="-I$2 $3" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON -DSKIP_INSTALL_EXPORT=ON \
            "${extra[@]}" && ninja -j"$JOBS" png_static >/dev/null && ninja install >/dev/null 2>&1 || true)
        mkdir -p "$out/lib" "$out/include"
        [ -f "$out/lib/libpng16.a" ] || cp "$bdir/libpng16.a" "$out/lib/" 2>/dev/null || true
        [ -f "$out/lib/libpng16.a" ] || { echo "libpng ($arch $flav) build failed" >&2; exit 1; }
        cp "$src/png.h" "$src/pngconf.h" "$bdir/pnglibconf.h" "$out/include/"
    }

    if ! stamp_ok png-editor "$PNG_VER"; then
        echo "[deps] $arch libpng (editor) $PNG_VER"
        build_png editor "/usr/$triple/include" "-O2 -msse2 -mfpmath=sse" ""
        stamp_set png-editor "$PNG_VER"
    fi

    if ! stamp_ok png-player "$PNG_VER-ro2"; then
        echo "[deps] $arch libpng (player, read only) $PNG_VER"
        local dfa="$top/obj/player-png.dfa"
        printf 'option WRITE off\noption SIMPLIFIED_READ off\noption SIMPLIFIED_WRITE off\noption CONSOLE_IO off\n' > "$dfa"
        build_png player "$top/player/include" "$size_flags" "$dfa"
        stamp_set png-player "$PNG_VER-ro2"
    fi

    # With its SIMD code (nasm): the same bytes out, several times faster.
    if ! stamp_ok jpeg-editor "$JPEG_VER-simd"; then
        echo "[deps] $arch libjpeg-turbo (editor, libjpeg 6b API) $JPEG_VER"
        src="$(fetch_source libjpeg-turbo "$JPEG_VER")"
        bdir="$top/obj/jpeg"; rm -rf "$bdir"; mkdir -p "$bdir"
        (cd "$bdir" && cmake_cross "$src" -DCMAKE_INSTALL_PREFIX="$top/editor" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
            -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_JPEG7=OFF \
            -DWITH_ARITH_ENC=OFF -DWITH_ARITH_DEC=ON -DCMAKE_C_FLAGS="-O2 -msse2 -mfpmath=sse" \
            && ninja -j"$JOBS" jpeg-static >/dev/null)
        mkdir -p "$top/editor/lib" "$top/editor/include"
        cp "$bdir/libjpeg.a" "$top/editor/lib/"
        cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$bdir/jconfig.h" "$top/editor/include/"
        stamp_set jpeg-editor "$JPEG_VER-simd"
    fi

    if ! stamp_ok gtest "$GTEST_VER"; then
        echo "[deps] $arch googletest $GTEST_VER"
        bdir="$top/obj/gtest"; rm -rf "$bdir"; mkdir -p "$bdir"
        (cd "$bdir" && cmake_cross /usr/src/googletest -DCMAKE_INSTALL_PREFIX="$top/editor" -DBUILD_SHARED_LIBS=OFF \
            -Dgtest_disable_pthreads=OFF -DCMAKE_CXX_FLAGS="-O1 -msse2 -mfpmath=sse" && ninja -j"$JOBS" >/dev/null \
            && ninja install >/dev/null)
        stamp_set gtest "$GTEST_VER"
    fi
}

archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(x86_64 i686)
for a in "${archs[@]}"; do
    case "$a" in i686|x86_64) ;; *) echo "build-deps.sh: unknown architecture $a" >&2; exit 2 ;; esac
done
# Sources first (shared by both word sizes), then the word sizes side by side.
fetch_source zlib "$ZLIB_VER" >/dev/null
fetch_source libpng1.6 "$PNG_VER" >/dev/null
fetch_source libjpeg-turbo "$JPEG_VER" >/dev/null
pids=()
for a in "${archs[@]}"; do
    build_arch "$a" &
    pids+=($!)
done
rc=0
for p in "${pids[@]}"; do wait "$p" || rc=1; done
exit $rc
