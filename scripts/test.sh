#!/usr/bin/env bash
# The test command: installs what is missing, builds and runs every test twice (a normal
# build and one under AddressSanitizer and UndefinedBehaviorSanitizer), then runs each fuzz
# target for a short, bounded time on the corpus the repository keeps.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/bootstrap.sh

jobs=$(nproc)
fuzz_seconds=${VORNETRIX_FUZZ_SECONDS:-10}

build_and_test() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure --timeout 300
}

echo "== normal build"
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" \
  build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORNETRIX_SANITIZE=ON -DVORNETRIX_BENCH=OFF

echo "== fuzz targets (${fuzz_seconds}s each)"
CC=clang CXX=clang++ cmake -S "$root" -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORNETRIX_FUZZ=ON -DVORNETRIX_TESTS=OFF -DVORNETRIX_BENCH=OFF >/dev/null
ninja -C build-fuzz -j"$jobs" fuzz_targets
for target in build-fuzz/bin/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  corpus="$root/fuzz/corpus/$name"
  work=$(mktemp -d)
  echo "-- $name"
  dict=()
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  # A finding ends the run with a non-zero status and fails the test command.
  "$target" "${dict[@]}" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=0 "$work" "$corpus" >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
  tail -n 1 "$work.log"
  rm -f "$work.log"
  rm -rf "$work"
done
echo "== all tests passed"
