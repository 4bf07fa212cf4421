#!/bin/bash
# Installs the missing Debian packages, builds, then either starts the
# program ("run") or runs every test under the sanitizers ("test").
set -euo pipefail
mode=${1:-run}
shift || true
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi

mapfile -t wanted < <(sed -e 's/#.*//' tools/packages.txt | awk 'NF { print $1 }')
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
# Paths relative to the checkout let every clone share one compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
case "$mode" in
  run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVANO_TESTS=OFF
    cmake --build build -j "$jobs"
    exec ./build/brevano "$@"
    ;;
  test)
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVANO_SANITIZE=ON
    cmake --build build-test -j "$jobs"
    cd build-test
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ctest -j "$jobs" --output-on-failure --timeout 600 "$@"
    ;;
  *)
    echo "usage: tools/setup.sh run|test" >&2
    exit 2
    ;;
esac
