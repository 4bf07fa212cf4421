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
# Paths relative to the checkout, and no checkout folder in the hash, let
# every clone share one compiler cache; the test programs' precompiled
# header needs the two sloppiness settings to be cached.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# Each phase's time, printed when the command ends, whatever the outcome,
# with the CPU seconds its processes took (user and system, of every
# process waited for): what a machine with fewer cores would need at least.
phases=()
phase_start=$SECONDS
ticks=$(getconf CLK_TCK 2>/dev/null || echo 100)
# The user and system seconds of this shell's children that have ended
# (fields 16 and 17 of its /proc stat line, in clock ticks).
children_cpu() {
  local stat
  read -r stat < /proc/$$/stat
  set -- ${stat##*) }
  echo $(((${14} + ${15}) / ticks))
}
phase_cpu=$(children_cpu)
phase() {
  local cpu
  cpu=$(children_cpu)
  phases+=("$(printf '%-10s %4d s  %6d CPU-s' "$1" $((SECONDS - phase_start)) $((cpu - phase_cpu)))")
  phase_start=$SECONDS
  phase_cpu=$cpu
}
counts=""
report_phases() {
  [ ${#phases[@]} -gt 0 ] || return 0
  echo "Phase times:"
  printf '  %s\n' "${phases[@]}"
  [ -z "$counts" ] || echo "$counts"
}

case "$mode" in
  run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVANO_TESTS=OFF
    cmake --build build -j "$jobs"
    exec ./build/brevano "$@"
    ;;
  test)
    trap report_phases EXIT
    # The benchmarks are run by hand, never by the tests, but built here
    # (a tenth of the build), so that one that no longer compiles or links
    # fails the command.
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVANO_SANITIZE=ON \
      -DBREVANO_BENCHMARKS=ON -DBREVANO_BENCHMARKS_REQUIRED=ON
    phase configure
    # The build's output is kept: a compiler or linker warning fails a run
    # with BREVANO_FAIL_ON_WARNINGS=1 (as CI runs it), once the tests ran,
    # and every warning is listed in the summary. (The compiler cache
    # replays a cached compilation's warnings, so a warm build sees them
    # too.)
    build_log=$PWD/build-test/build.log
    cmake --build build-test -j "$jobs" 2>&1 | tee "$build_log"
    phase build
    cd build-test
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    # Most tests wait on a display server, a window manager, the program
    # they drive or a sound device played at its real rate, and keep about
    # a third of a core busy: three test programs a core keep a small
    # machine's cores busy meanwhile; past a few cores, four more than
    # there are cores do.
    parallel=$((jobs * 3 < jobs + 4 ? jobs * 3 : jobs + 4))
    status=0
    # Every wait of a test that ran out its ceiling, rather than seeing what
    # it waited for, is written here and listed at the end.
    export BREVANO_TEST_CEILINGS=$PWD/wait-ceilings.txt
    : > "$BREVANO_TEST_CEILINGS"
    alone=""
    # The build's resource file bounds how many suites that start the
    # program run side by side, by the message-queue allowance the tests get.
    ctest -j "$parallel" --output-on-failure --timeout 900 "$@" || status=$?
    # The tests that drive a display or a sound device in real time can
    # lose a race when every core is busy. Those that failed run once more,
    # one at a time on a quiet machine, and are named either way: a fault
    # fails again, a lost race is reported as one.
    if [ $status -ne 0 ] && [ -s Testing/Temporary/LastTestsFailed.log ] &&
       [ "$(wc -l < Testing/Temporary/LastTestsFailed.log)" -le 5 ]; then
      failed=$(cut -d: -f2 Testing/Temporary/LastTestsFailed.log | tr '\n' ' ')
      echo "Failed under load: $failed"
      echo "Running them again one at a time:"
      if ctest --rerun-failed --output-on-failure --timeout 900 "$@"; then
        alone=$failed
        status=0
      fi
    fi
    phase tests
    # A suite that fails under load and passes alone has a race: it is named
    # in the summary, which also lists the waits that ran out their ceiling.
    summary() {
      echo "Passed only when run alone: ${alone:-none}"
      if [ -s "$BREVANO_TEST_CEILINGS" ]; then
        echo "Waits that reached their ceiling ($(wc -l < "$BREVANO_TEST_CEILINGS")):"
        sort "$BREVANO_TEST_CEILINGS" | uniq -c | sort -rn | sed 's/^/  /'
      else
        echo "Waits that reached their ceiling: none"
      fi
    }
    summary
    warnings=$(grep -E '(^|: )warning: ' "$build_log" | sort -u || true)
    if [ -n "$warnings" ]; then
      echo "Compiler warnings ($(printf '%s\n' "$warnings" | wc -l)):"
      printf '%s\n' "$warnings" | sed 's/^/  /'
      if [ "${BREVANO_FAIL_ON_WARNINGS:-0}" = 1 ]; then
        echo "The build gave warnings: failed."
        status=1
      fi
    else
      echo "Compiler warnings: none"
    fi
    # Each test program writes its list of tests when it is linked.
    programs=$(find tests -maxdepth 1 -name '*_tests.txt' | wc -l)
    tests=$(cat tests/*_tests.txt 2>/dev/null | grep -c '^  ' || true)
    benchmarks=$(find benchmarks -maxdepth 1 -type f -perm -u+x -name '*Benchmark' 2>/dev/null | wc -l)
    counts="$programs test programs, $tests tests; $benchmarks benchmarks built, not run"
    exit $status
    ;;
  *)
    echo "usage: tools/setup.sh run|test" >&2
    exit 2
    ;;
esac
