#!/usr/bin/env bash
# Installs what is missing, checks that the C++ sources are formatted as
# .clang-format says, builds everything and runs every test with CTest;
# then the same suite built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan; compiled while the normal tests
# run), then each fuzz target for a minute
# from that same build folder, then the Debian package made from the normal
# build: checked, INSTALLED on this machine and run from its installed files.
# Arguments go to both CTest runs.
# VALVORA_STAGES picks stages (default "format normal asan fuzz package").
# Ends with the time and result of each stage and the normal run's CTest summary.
set -uo pipefail
cd "$(dirname "$0")"

tools/deps.sh --test || exit 1

stages="${VALVORA_STAGES:-format normal asan fuzz package}"
jobs="$(nproc)"
# Compilers twice the cores: on a machine busy with other work, the build
# keeps its share of the CPU (on an idle one it changes nothing). At least
# 1 GiB of free memory a job, about twice what a unity source takes.
mem_jobs=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
build_jobs="${VALVORA_BUILD_JOBS:-$((jobs * 2 < mem_jobs ? jobs * 2 : (mem_jobs > 0 ? mem_jobs : 1)))}"
# The end-to-end tests spend most of their time waiting on the virtual line
# and the flash's own durations (a few percent of a core each), so CTest runs
# more of them at once than there are cores: three a core, two under the
# sanitizers, which make each test three times as costly.
test_jobs="${VALVORA_TEST_JOBS:-$((jobs * 3))}"
asan_test_jobs="${VALVORA_TEST_JOBS:-$((jobs * 2))}"
logs="$PWD/build-logs"
mkdir -p "$logs"
summary=()
failed=0

# stage NAME COMMAND...: runs one stage, keeps its time and result.
stage() {
  local name="$1" start rc
  shift
  echo "=== $name"
  start=$SECONDS
  "$@"
  rc=$?
  summary+=("$(printf '%-8s %5d s  %s' "$name" $((SECONDS - start)) "$([ $rc -eq 0 ] && echo ok || echo "FAILED ($rc)")")")
  [ $rc -eq 0 ] || failed=1
}

# The house style is the machine's to keep: a file that differs from what
# clang-format makes of it fails the run, with the places named.
format() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

# The normal build is the one the package is made from: Debian's hardening
# flags, all of them, as a Debian build would have them. So the tests run the
# very binaries that are packaged, and the package stage compiles nothing.
# Without debug information, which takes a quarter of the compiler's time:
# the package is stripped of it anyway, and the sanitizer build keeps it for
# its stack traces. Unity builds (a few sources compiled as one) take a
# seventh more; a developer's own build compiles file by file, which keeps
# every file's includes honest. In a unity build each source counts as a
# header of the unity file, so GCC takes a class's member of a type from the
# source's own anonymous namespace for one shared between files: that warning
# is off here.
# Linked with gold (binutils, like the default linker): relinking every
# executable took a quarter of the CPU that BFD's ld took.
# Given as cache values, so that a build folder from before takes them too.
configure_normal() (
  export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
  flags=" $(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) "
  cmake -S . -B build -DCMAKE_BUILD_TYPE=None -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS="${flags// -g / } -Wno-subobject-linkage" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS) -fuse-ld=gold" >/dev/null
)

normal() {
  configure_normal &&
    cmake --build build -j"$build_jobs" || return
  # The normal tests mostly wait on the virtual line, so the sanitizer build
  # is compiled beside them, a little nicer than the tests, when its stage
  # is to run too.
  [[ " $stages " == *" asan "* ]] && start_asan_build
  (cd build && ctest --output-on-failure -j"$test_jobs" "$@" 2>&1 | tee "$logs/ctest-normal.log"; exit "${PIPESTATUS[0]}")
}

# Leaks and faults halt the test that has them; only what Qt's platform
# plugin allocates at start-up is suppressed (tests/lsan.supp). A subshell,
# so that the sanitizer settings stay with this stage.
# Built with clang and the fuzz targets, configured exactly as fuzz/run.sh
# configures its sanitizer build: the fuzz stage then finds its targets built
# here, and nothing is compiled twice.
sanitizer_env() {
  # Stacks by frame pointers, the sanitizers' default: the slow unwinder at
  # every allocation made a widget test cost five times the CPU.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
}

build_asan() (
  sanitizer_env
  fuzz/run.sh --configure build-asan >/dev/null &&
    cmake --build build-asan -j"$build_jobs"
)

asan_build_pid=""
asan_build_start=0
start_asan_build() {
  echo "=== asan build, in the background (build-logs/build-asan.log)"
  asan_build_start=$SECONDS
  (renice -n 5 -p "$BASHPID" >/dev/null && build_asan) >"$logs/build-asan.log" 2>&1 &
  asan_build_pid=$!
}

# renice_tree PID: PID and what it started back to the usual priority (for
# root; others may not raise a priority and keep the nicer one). The build
# tools started afterwards take it from their parents.
renice_tree() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    renice_tree "$child"
  done
  renice -n 0 -p "$1" >/dev/null 2>&1
}

asan() {
  if [ -n "$asan_build_pid" ]; then
    # The normal tests are done: the build no longer gives way to them.
    renice_tree "$asan_build_pid"
    wait "$asan_build_pid"
    local rc=$?
    asan_build_pid=""
    summary+=("$(printf '  (its build took %d s, beside the normal CTest)' $((SECONDS - asan_build_start)))")
    [ $rc -eq 0 ] || { tail -60 "$logs/build-asan.log"; return $rc; }
  else
    build_asan || return
  fi
  (sanitizer_env && cd build-asan && ctest --output-on-failure -j"$asan_test_jobs" "$@" 2>&1 | tee "$logs/ctest-asan.log"; exit "${PIPESTATUS[0]}")
}

fuzz() {
  VALVORA_FUZZ_BUILD=build-asan fuzz/run.sh 60 2>&1 | tee "$logs/fuzz.log"
  return "${PIPESTATUS[0]}"
}

# From the normal stage's build (built here when that stage did not run).
package() (
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  configure_normal &&
    cmake --build build -j"$build_jobs" &&
    rm -f build/valvora_*.deb && (cd build && cpack -G DEB) &&
    desktop-file-validate dist/org.valvora.Valvora.desktop &&
    appstreamcli validate --no-net build/dist/org.valvora.Valvora.metainfo.xml &&
    lintian --fail-on error --info build/valvora_*.deb &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq ./build/valvora_*.deb &&
    dist/check-installed.sh /usr
)

# The fuzz stage gives each target a fixed time whatever else runs, so the
# package is made and checked beside it rather than after it.
package_pid=""
for s in $stages; do
  if [ "$s" = fuzz ] && [[ " $stages " == *" package "* ]]; then
    echo "=== package, beside the fuzz stage (build-logs/package.log)"
    (
      start=$SECONDS
      package
      rc=$?
      echo "package: $((SECONDS - start)) s"
      exit $rc
    ) >"$logs/package.log" 2>&1 &
    package_pid=$!
  fi
  if [ "$s" = package ] && [ -n "$package_pid" ]; then
    wait "$package_pid"
    rc=$?
    took=$(sed -n 's/^package: \([0-9]*\) s$/\1/p' "$logs/package.log")
    summary+=("$(printf '%-8s %5d s  %s' package "${took:-0}" "$([ $rc -eq 0 ] && echo "ok, beside fuzz" || echo "FAILED ($rc), beside fuzz")")")
    [ $rc -eq 0 ] || { failed=1; tail -60 "$logs/package.log"; }
    continue
  fi
  stage "$s" "$s" "$@"
done

echo
if [[ " $stages " == *" fuzz "* ]]; then
  grep -E '^fuzz_[a-z]+: ' "$logs/fuzz.log"
fi
echo "=== Stages"
printf '%s\n' "${summary[@]}"
if [ -f "$logs/ctest-normal.log" ] && [[ " $stages " == *" normal "* ]]; then
  echo "=== CTest summary of the normal build"
  sed -n '/tests passed/,$p' "$logs/ctest-normal.log"
fi
exit $failed
