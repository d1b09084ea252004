#!/usr/bin/env bash
# Installs everything the game, the launcher and their tests need on a Debian 12 or
# Ubuntu machine, as root. Safe to run again: it skips what is already there.
# Debian 12 has no SDL3 packages, so SDL3, SDL3_image and SDL3_ttf are built once from
# the next Debian release's own source packages into /usr/local.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

APT_PACKAGES=(
  build-essential g++ clang lld llvm cmake ninja-build ccache pkg-config git ca-certificates
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev
  libgl-dev libegl-dev libopengl-dev libglx-mesa0 libgl1-mesa-dri mesa-utils
  xvfb xauth x11-xserver-utils xdotool imagemagick
  fonts-dejavu-core fonts-liberation
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxfixes-dev libxss-dev
  libxkbcommon-dev libxtst-dev libwayland-dev libdecor-0-dev libasound2-dev libpulse-dev
  libfreetype-dev libharfbuzz-dev libpng-dev libjpeg-dev zlib1g-dev dpkg-dev
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ "$(dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null)" != "install ok installed" ] &&
   ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  missing+=(libclang-rt-dev)
fi
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

have_sdl_config() {
  # Package config files may be named either way depending on the version.
  local name=$1 lower f
  lower=$(echo "$name" | tr '[:upper:]' '[:lower:]')
  for f in /usr/local/lib/cmake/"$name"/"$name"Config.cmake /usr/local/lib/cmake/"$name"/"$lower"-config.cmake \
           /usr/local/lib/*/cmake/"$name"/"$name"Config.cmake /usr/local/lib/*/cmake/"$name"/"$lower"-config.cmake; do
    [ -f "$f" ] && return 0
  done
  return 1
}

if have_sdl_config SDL3 && have_sdl_config SDL3_image && have_sdl_config SDL3_ttf; then
  echo "setup: SDL3, SDL3_image and SDL3_ttf already in /usr/local"
  exit 0
fi

# A deb-src entry for the next release on the mirror this machine already uses. It lives in a
# list of its own that is removed again, so no binary package is ever upgraded from it.
. /etc/os-release
case "${ID}" in
  debian) next_suite=trixie ;;
  ubuntu) next_suite=plucky ;;
  *) next_suite=trixie ;;
esac
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
         grep -E '^(URIs:|deb )' | grep -oE 'https?://[^ ]+' | grep -v security | head -n 1 || true)
if [ -z "$mirror" ]; then
  echo "setup: no apt mirror configured; cannot fetch SDL3 sources" >&2
  exit 1
fi
components=main
[ "${ID}" = ubuntu ] && components="main universe"
src_list=/etc/apt/sources.list.d/vantrel-next-src.list
cleanup() { $SUDO rm -f "$src_list"; $SUDO apt-get update -qq || true; }
trap cleanup EXIT
echo "deb-src $mirror $next_suite $components" | $SUDO tee "$src_list" >/dev/null
$SUDO apt-get update -qq

work=$(mktemp -d /tmp/vantrel-sdl3.XXXXXX)
cd "$work"
apt-get source --download-only libsdl3 libsdl3-image libsdl3-ttf
for dsc in *.dsc; do dpkg-source -x --skip-debianization "$dsc" >/dev/null 2>&1 || dpkg-source -x "$dsc"; done

jobs=$(nproc)
build_one() {
  local dir=$1; shift
  cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr/local \
        -DCMAKE_PREFIX_PATH=/usr/local "$@"
  cmake --build "$dir/build" -j "$jobs"
  $SUDO cmake --install "$dir/build"
}
sdl_dir=$(ls -d */ | grep -iE '^libsdl3-[0-9]' | head -n 1)
img_dir=$(ls -d */ | grep -iE '^libsdl3-image-' | head -n 1)
ttf_dir=$(ls -d */ | grep -iE '^libsdl3-ttf-' | head -n 1)
have_sdl_config SDL3 || build_one "$sdl_dir" -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_TESTS=OFF
have_sdl_config SDL3_image || build_one "$img_dir" -DSDLIMAGE_SAMPLES=OFF -DSDLIMAGE_TESTS=OFF -DSDLIMAGE_VENDORED=OFF \
  -DSDLIMAGE_AVIF=OFF -DSDLIMAGE_JXL=OFF -DSDLIMAGE_TIF=OFF -DSDLIMAGE_WEBP=OFF
have_sdl_config SDL3_ttf || build_one "$ttf_dir" -DSDLTTF_SAMPLES=OFF -DSDLTTF_VENDORED=OFF -DSDLTTF_HARFBUZZ=OFF \
  -DSDLTTF_PLUTOSVG=OFF
$SUDO ldconfig
cd /
rm -rf "$work"
echo "setup: SDL3 libraries installed in /usr/local"
