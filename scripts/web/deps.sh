#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, libpng,
# libjpeg-turbo, zlib, freetype, harfbuzz, pugixml) with Debian's emscripten, from Debian's own
# source packages with Debian's patches, into a cache outside any build tree.
#
#   bash scripts/web/deps.sh              build what the cache lacks; the LAST line of stdout is
#                                         the prefix (include/, lib/*.a, lib/pkgconfig/)
#   bash scripts/web/deps.sh --available  exit 0 when emscripten is installed or installable, else 77
#   bash scripts/web/deps.sh --versions   print the pinned source versions
#
# TOMBVALE_WEB_OPT (default -Oz) and TOMBVALE_WEB_JOBS (default nproc) tune the build; the
# optimisation level is part of the cache key.
#
# Everything but the prefix goes to stderr. Cache root:
# ${TOMBVALE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tombvale-web}. The prefix folder is named
# after the recipe and the versions built, is assembled in a temporary folder and renamed into
# place only when complete, so an interrupted run never leaves a half-built prefix behind.
# The deb-src list and apt state this needs live in the cache too; the system's apt
# configuration is only read (for its mirror), never changed.
set -euo pipefail
exec 3>&1 1>&2   # stdout is for the prefix only

here=$(cd "$(dirname "$0")" && pwd)

# Bump when the build recipe below changes in a way that changes the libraries.
RECIPE=2
RELEASE=bookworm
# Debian source package and version, as bookworm ships them. When the mirror no longer has a
# pinned version (security updates replace each other), the newest one it has is used instead.
PINS=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "libjpeg-turbo=1:2.1.5-2"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "harfbuzz=6.0.0+dfsg-3"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "pugixml=1.13-0.2"
)
TOOLS=(emscripten dpkg-dev autoconf automake libtool pkg-config cmake ninja-build make xz-utils
       nlohmann-json3-dev python3 python3-fonttools python3-pil pngquant optipng brotli)
# -Oz rather than -O2: measured with the game's pictures and labels under node, the libraries
# at -Oz make the program 0.3 MB smaller and decode PNGs (657 ms vs 690) and render text
# (290 ms vs 335) no slower.
OPT=${TOMBVALE_WEB_OPT:--Oz}
JOBS=${TOMBVALE_WEB_JOBS:-$(nproc)}

die() { echo "deps.sh: error: $*" >&2; exit 1; }
note() { echo "deps.sh: $*" >&2; }

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

case "${1:-}" in
  --available)
    installed emscripten && exit 0
    candidate() { apt-cache policy emscripten 2>/dev/null | awk '/Candidate:/ {print $2}'; }
    cand=$(candidate)
    # A machine that never ran apt-get update knows no packages at all: ask once.
    if { [ -z "$cand" ] || [ "$cand" = "(none)" ]; } &&
       ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null &&
       { [ "$(id -u)" = 0 ] || sudo -n true 2>/dev/null; }; then
      as_root apt-get -o DPkg::Lock::Timeout=600 update -q >&2 || true
      cand=$(candidate)
    fi
    [ -n "$cand" ] && [ "$cand" != "(none)" ] && exit 0
    echo "deps.sh: emscripten is neither installed nor installable with apt" >&2
    exit 77 ;;
  --versions) printf '%s\n' "${PINS[@]}" >&3; exit 0 ;;
  "") ;;
  *) echo "usage: $0 [--available|--versions]"; exit 2 ;;
esac

# --- tools ------------------------------------------------------------------------------
missing=()
for p in "${TOOLS[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  note "installing ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -q ||
    die "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive as_root apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "${missing[@]}" || die "could not install ${missing[*]}"
fi
export NODE_PATH=/usr/share/nodejs   # emcc's acorn is there, not in the machine's node
emver=$(dpkg-query -W -f='${Version}' emscripten)
command -v emcc >/dev/null || die "emcc not found after installing emscripten"

# --- cache layout ----------------------------------------------------------------------
root=${TOMBVALE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tombvale-web}
mkdir -p "$root" || die "cannot create the cache folder $root"
root=$(cd "$root" && pwd)
keyof() { printf '%s\n' "recipe $RECIPE" "emscripten $emver" "opt $OPT" "$@" | sha256sum | cut -c1-16; }
pins_key=$(keyof "${PINS[@]}")
alias_file="$root/pins-v$RECIPE-$pins_key"   # names the folder built for these pins

cached_prefix() {
  local dir
  [ -f "$alias_file" ] || return 1
  dir=$root/$(cat "$alias_file")
  [ -f "$dir/prefix/share/tombvale-web/versions.txt" ] || return 1
  echo "$dir/prefix"
}

if prefix=$(cached_prefix); then
  note "cached: $prefix"
  echo "$prefix" >&3
  exit 0
fi

# One build at a time per cache; a second caller waits and then finds the result.
exec 9>"$root/.lock"
if ! flock -n 9; then
  note "another deps.sh is building into $root; waiting for it"
  flock 9
fi
if prefix=$(cached_prefix); then
  note "cached: $prefix"
  echo "$prefix" >&3
  exit 0
fi

started=$(date +%s)
work=$(mktemp -d "$root/.build-XXXXXX")
cd "$work"   # whatever a build writes beside itself lands in the folder that is thrown away
# Stops this script's own background builds (and what they started) before removing their folder.
# (A parent goes first so that it cannot react to its children's end; their ids are taken before.)
kill_tree() {
  local c kids
  kids=$(pgrep -P "$1" || true)
  kill "$1" 2>/dev/null || true
  for c in $kids; do kill_tree "$c"; done
}
cleanup() {
  local j
  for j in $(jobs -p); do kill_tree "$j"; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'note "interrupted: removing the unfinished build"; exit 130' INT TERM
# Leftovers of runs that were killed before their trap ran.
for old in "$root"/.build-*; do
  [ "$old" = "$work" ] || rm -rf "$old"
done

# --- Debian sources --------------------------------------------------------------------
apt_dir=$root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$root/sources"
python3 "$here/debsrc_list.py" "$RELEASE" > "$apt_dir/sources.list" ||
  die "could not read the Debian mirror from /etc/apt"
APT=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
     -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -q)
# (apt's note about an unsandboxed download as root goes to the logs: _apt cannot enter $HOME.)
note "reading the source index of $(awk '{print $(NF-2), $(NF-1)}' "$apt_dir/sources.list" | tr '\n' ' ')"
apt-get "${APT[@]}" update >"$work/apt-update.log" 2>&1 || {
  cat "$work/apt-update.log"; die "apt-get update of the deb-src list failed (network?)"; }

# Downloads PKG=VERSION into the source cache (checked against the signed index); falls back
# to the newest version the mirror has. Prints the version it got.
fetch_source() {
  local pkg=${1%%=*} want=${1#*=} v tried=()
  local versions
  versions=$(apt-cache "${APT[@]}" showsrc "$pkg" 2>/dev/null |
             awk -v p="$pkg" '/^Package:/ {ok = ($2 == p)} ok && /^Version:/ {print $2}' |
             sort -u | sort -r -V)
  for v in "$want" $versions; do
    [[ " ${tried[*]-} " == *" $v "* ]] && continue
    tried+=("$v")
    if (cd "$root/sources" && apt-get "${APT[@]}" source --download-only "$pkg=$v") \
        >"$work/fetch-$pkg.log" 2>&1; then
      [ "$v" = "$want" ] || note "warning: $pkg $want is not on the mirror; using $v"
      echo "$v"
      return 0
    fi
  done
  cat "$work/fetch-$pkg.log" >&2
  die "no source of $pkg could be downloaded (tried: ${tried[*]})"
}

declare -A version srcdir
resolved=()
mkdir -p "$work/src"
for pin in "${PINS[@]}"; do
  pkg=${pin%%=*}
  v=$(fetch_source "$pin")
  version[$pkg]=$v
  resolved+=("$pkg=$v")
  dsc="$root/sources/${pkg}_${v#*:}.dsc"
  [ -f "$dsc" ] || die "missing $dsc after download"
  dpkg-source -q -x "$dsc" "$work/src/$pkg" >"$work/unpack-$pkg.log" 2>&1 || {
    cat "$work/unpack-$pkg.log"; die "dpkg-source -x $dsc failed"; }
  srcdir[$pkg]=$work/src/$pkg
done
key=$(keyof "${resolved[@]}")
name="v$RECIPE-$key"
note "sources unpacked with Debian's patches ($(( $(date +%s) - started )) s)"

if [ -f "$root/$name/prefix/share/tombvale-web/versions.txt" ]; then
  echo "$name" > "$alias_file"   # built before under other pins
  note "cached: $root/$name/prefix"
  echo "$root/$name/prefix" >&3
  exit 0
fi

# --- building --------------------------------------------------------------------------
stage=$work/out/prefix   # renamed to $root/$name/prefix at the end
mkdir -p "$stage/include" "$stage/lib/pkgconfig" "$stage/share/tombvale-web"
export EM_PKG_CONFIG_PATH=$stage/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$stage/lib/pkgconfig PKG_CONFIG_PATH=$stage/lib/pkgconfig
# The build folder's name stays out of the archives (assert messages name source files).
cflags="$OPT -ffile-prefix-map=$work/="
export CFLAGS="$cflags" CXXFLAGS="$cflags"

# Runs a build step with its output in a log; shows the end of the log when it fails.
step() {
  local lib=$1; shift
  local log="$work/log-$lib.txt"
  # In the background and waited for, so that an interruption is acted on at once.
  "$@" >>"$log" 2>&1 &
  if ! wait $!; then
    tail -n 40 "$log"
    mkdir -p "$root/logs" && cp "$log" "$root/logs/failed-$lib.txt"
    die "building $lib failed (full log: $root/logs/failed-$lib.txt)"
  fi
}

# A CMake project: cmake_lib NAME SOURCE_DIR [-Doptions...]
cmake_lib() {
  local lib=$1 src=$2; shift 2
  local t0 b=$work/build/$lib
  t0=$(date +%s)
  step "$lib" emcmake cmake -S "$src" -B "$b" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$cflags -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$stage" \
    -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  step "$lib" cmake --build "$b" -j "$JOBS"
  step "$lib" cmake --install "$b"
  note "built $lib ${version[$lib]} in $(( $(date +%s) - t0 )) s"
}

build_zlib() {
  local t0 b=$work/build/zlib
  t0=$(date +%s)
  cp -a "${srcdir[zlib]}" "$b"
  (cd "$b" && step zlib emconfigure ./configure --static --prefix="$stage" &&
   step zlib emmake make -j "$JOBS" libz.a && step zlib emmake make install) || exit 1
  note "built zlib ${version[zlib]} in $(( $(date +%s) - t0 )) s"
}

# harfbuzz would take -pthread from CMake's Threads, which makes shared-memory objects that a
# single-threaded page cannot link: it runs without threads (HB_NO_MT) like everything here.

# SDL2 with its own configure: it is faster here than SDL2's CMake (measured on this machine:
# configure 111 s against 165 s; both build in ~10 s), and it runs beside the image and font
# libraries, which do not need it. SDL's threads stay off: the page runs without
# SharedArrayBuffer.
build_sdl2() {
  local t0 b=$work/build/libsdl2
  t0=$(date +%s)
  cp -a "${srcdir[libsdl2]}" "$b"
  (cd "$b" && step libsdl2 emconfigure ./configure --host=wasm32-unknown-emscripten \
     --prefix="$stage" --disable-shared --enable-static --disable-pthreads --disable-assembly \
     --disable-cpuinfo &&
   step libsdl2 emmake make -j "$JOBS" && step libsdl2 emmake make install) || exit 1
  grep -q '^#define SDL_THREADS_DISABLED 1' "$stage/include/SDL2/SDL_config.h" ||
    die "SDL2 was configured with threads"
  note "built libsdl2 ${version[libsdl2]} in $(( $(date +%s) - t0 )) s"
}

# Waits for a background build and fails when it failed.
join() { wait "$1" || die "building $2 failed"; }

note "building with $(emcc --version | head -n1) $OPT on $JOBS cores"
mkdir -p "$work/build"
build_sdl2 & sdl2_job=$!
cmake_lib pugixml "${srcdir[pugixml]}" -DPUGIXML_BUILD_TESTS=OFF
build_zlib
cmake_lib libpng1.6 "${srcdir[libpng1.6]}" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
cmake_lib libjpeg-turbo "${srcdir[libjpeg-turbo]}" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DSIZE_T=4 -DUNSIGNED_LONG=4
cmake_lib freetype "${srcdir[freetype]}" \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz "${srcdir[harfbuzz]}" \
  -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_CORETEXT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DCMAKE_CXX_FLAGS="-DHB_NO_MT"
join "$sdl2_job" libsdl2

# The three SDL add-ons only need SDL2 and the libraries above: build them side by side.
cmake_lib libsdl2-image "${srcdir[libsdl2-image]}" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF & image_job=$!
cmake_lib libsdl2-ttf "${srcdir[libsdl2-ttf]}" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF & ttf_job=$!
cmake_lib libsdl2-mixer "${srcdir[libsdl2-mixer]}" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF & mixer_job=$!
join "$image_job" libsdl2-image
join "$ttf_job" libsdl2-ttf
join "$mixer_job" libsdl2-mixer

# nlohmann/json is header-only: Debian's headers, with its CMake package and a pkg-config file.
cp -a /usr/include/nlohmann "$stage/include/"
mkdir -p "$stage/share/cmake"
cp -a /usr/share/cmake/nlohmann_json "$stage/share/cmake/"
nlohmann=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)

upstream() { local v=${version[$1]#*:}; v=${v%-*}; echo "${v%%+*}"; }
# SDL2_image, SDL2_ttf and SDL2_mixer write pkg-config files only for shared builds.
write_pc() {
  local name=$1 pkg=$2 requires=$3 libs=$4
  cat > "$stage/lib/pkgconfig/$name.pc" <<EOF
prefix=$stage
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name, static, for the web build
Version: $(upstream "$pkg")
Requires: $requires
Libs: $libs
Cflags: -I\${includedir}/SDL2
EOF
}
write_pc SDL2_image libsdl2-image "sdl2 libpng16 libjpeg" "-L\${libdir} -lSDL2_image"
write_pc SDL2_ttf libsdl2-ttf "sdl2 harfbuzz freetype2" "-L\${libdir} -lSDL2_ttf"
# emcc takes "-lSDL2_mixer" for its own downloadable port: name the archive by its path.
write_pc SDL2_mixer libsdl2-mixer "sdl2" "\${libdir}/libSDL2_mixer.a"
cat > "$stage/lib/pkgconfig/nlohmann_json.pc" <<EOF
prefix=$stage
includedir=\${prefix}/include

Name: nlohmann_json
Description: JSON for Modern C++
Version: ${nlohmann%%-*}
Cflags: -I\${includedir}
EOF
# Everything is static: what a library needs privately, its users need too; and nothing
# here is built for threads.
for pc in "$stage"/lib/pkgconfig/*.pc; do
  awk '
    /^Requires(\.private)?:/ { sub(/^Requires(\.private)?:[ \t]*/, ""); if ($0 != "") req = req (req == "" ? "" : ", ") $0; next }
    { gsub(/[ \t]-pthread/, ""); print }
    END { print "Requires: " req }' "$pc" > "$pc.new" && mv "$pc.new" "$pc"
done

# --- finishing -------------------------------------------------------------------------
final=$root/$name/prefix
rm -rf "$stage/share/man" "$stage/share/doc" "$stage/share/aclocal" "$stage/bin"
rm -f "$stage"/lib/*.la
# The build wrote the temporary path into pkg-config and CMake files: point them at the
# final place.
grep -rlF "$stage" "$stage" --include='*.pc' --include='*.cmake' --include='*-config' \
  | while read -r f; do sed -i "s|$stage|$final|g" "$f"; done
for lib in SDL2 SDL2_image SDL2_ttf SDL2_mixer png16 jpeg z freetype harfbuzz pugixml; do
  [ -f "$stage/lib/lib$lib.a" ] || die "lib$lib.a is missing from the prefix"
done
{
  echo "# built $(date -u +%Y-%m-%dT%H:%M:%SZ) with emscripten $emver $OPT, recipe $RECIPE"
  printf '%s\n' "${resolved[@]}" "nlohmann-json3-dev=$nlohmann"
} > "$stage/share/tombvale-web/versions.txt"
rm -rf "${root:?}/$name"
mv "$work/out" "$root/$name"
echo "$name" > "$alias_file"
note "built all in $(( $(date +%s) - started )) s: $final"
echo "$final" >&3
