#!/usr/bin/env bash
# The fuzz smoke run: builds every fuzz target (clang, libFuzzer) and runs each for a few seconds on a
# fresh copy of its seeds, with its dictionary. A crash, a leak, a timeout or a failed check stops
# that target; its input is kept in build/fuzz/findings/ and the run fails.
#
#   tools/fuzz_smoke.sh [SECONDS]    seconds per target (default 10, or FUZZ_SECONDS)
#
# FUZZ_BUILD_DIR (default build/fuzz) and JOBS (default: every core) set where and how it builds.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-10}}
build=${FUZZ_BUILD_DIR:-build/fuzz}
jobs=${JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "fuzz-smoke: clang++ is needed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DWS_BUILD_FUZZ=ON -DWS_BUILD_PLATFORM=OFF \
  -DWS_BUILD_TESTS=OFF -DWS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target ws_fuzz -j "$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
passed=0
failed=0
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  target=${name#fuzz_}
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$work/$target-")
  case "$target" in
    rich_text | utf8) options+=(-dict=fuzz/rich_text.dict -max_len=4096) ;;
    language_parser) options+=(-dict=fuzz/json.dict -max_len=20000) ;;
    save_file) options+=(-max_len=16384) ;;
    *) options+=(-dict=fuzz/json.dict) ;;
  esac
  mkdir -p "$work/$target"
  log="$work/$target.log"
  if "$build/fuzz/$name" "${options[@]}" "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    corpus=$(find "$work/$target" -type f | wc -l)
    echo "fuzz-smoke: $name: ${runs:-?} inputs in ${seconds} s, ${corpus} new corpus entries"
    passed=$((passed + 1))
  else
    echo "fuzz-smoke: $name FAILED; its last lines:"
    tail -n 40 "$log"
    mkdir -p "$findings"
    find "$work" -maxdepth 1 -type f -name "$target-*" -exec cp {} "$findings/" \;
    echo "fuzz-smoke: the input that failed is in $findings/"
    failed=$((failed + 1))
  fi
done
echo "fuzz-smoke: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
