#!/usr/bin/env bash
# Builds the fuzz drivers (tests/fuzz) with clang's libFuzzer under ASan and
# UBSan in build-fuzz, and runs NAME (or every driver, with "all" or no
# NAME) for SECONDS seconds each (60 unless given).
#   tools/fuzz.sh                   every driver for a minute
#   tools/fuzz.sh action_map 600    one driver for ten minutes
# Drivers: action_map player_config names_config words_config saved_values.
# Each keeps its corpus in build-fuzz/corpus/NAME, seeded with the game's own
# data, so a later run starts where the last one stopped; an input that
# breaks a driver is written to build-fuzz/found/NAME/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

drivers=(action_map player_config names_config words_config saved_values)
name=${1:-all}
seconds=${2:-60}
if [ "$name" != all ]; then
  case " ${drivers[*]} " in
    *" $name "*) drivers=("$name") ;;
    *) echo "no fuzz driver named '$name' (${drivers[*]})" >&2; exit 2 ;;
  esac
fi
case $seconds in
  '' | *[!0-9]*) echo "SECONDS is a whole number of seconds, not '$seconds'" >&2; exit 2 ;;
esac

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGAME_FUZZ=ON -DGAME_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${drivers[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for d in "${drivers[@]}"; do
  corpus=$build/corpus/$d
  found=$build/found/$d
  mkdir -p "$corpus" "$found"
  echo "== fuzz_$d for ${seconds}s"
  # The driver writes its seeds into the corpus as it starts.
  FUZZ_SEED_DIR=$corpus "$build/tests/fuzz/fuzz_$d" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$found/" "$corpus" 2>"$build/fuzz_$d.log" ||
    { tail -n 60 "$build/fuzz_$d.log"; echo "fuzz_$d found a fault; the input is in $found/" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/fuzz_$d.log" | tr '\n' ' '
  echo
done
