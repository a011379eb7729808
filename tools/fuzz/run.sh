#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ (address and undefined-behaviour sanitizers) and runs
# them for SECONDS each, all at once, over the corpus kept in tools/fuzz/corpus/TARGET/.
#   tools/fuzz/run.sh [TARGET|all] [SECONDS]
#   GROW=1 tools/fuzz/run.sh ...   afterwards merges what the runs found into the kept corpus
# FUZZ_BUILD_DIR (default build-fuzz/) holds the build; a build folder made with SKYREND_FUZZ
# (CI's sanitizer build) serves as well. FUZZ_DIR (default /tmp/skyrend-fuzz) holds each run's
# new inputs, its log and any crash artifact. A crash or a broken invariant fails the script,
# naming the input; add that input to the kept corpus with its fix. Needs clang and its libFuzzer
# runtime (scripts/setup).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
which="${1:-all}"
seconds="${2:-30}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
out="${FUZZ_DIR:-/tmp/skyrend-fuzz}"
kept="$root/tools/fuzz/corpus"
all=(save_decoder server_reply json_reads info_doc request share_strings clan_chat event_replies
     inbox_links)
if [ "$which" = all ]; then
  targets=("${all[@]}")
else
  case " ${all[*]} " in
    *" $which "*) targets=("$which") ;;
    *) echo "unknown target '$which' (one of: ${all[*]}, all)" >&2; exit 2 ;;
  esac
fi

# FUZZ_BUILT=1: the targets are built already (CI builds them with its sanitizer build).
if [ -n "${FUZZ_BUILT:-}" ]; then
  :
elif [ ! -f "$build/build.ninja" ]; then
  # -O1 keeps the runs fast while assertions and the sanitizers stay on.
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DSKYREND_SANITIZE=address,undefined -DSKYREND_FUZZ=ON \
    -DSKYREND_TESTS=OFF -DSKYREND_BENCH=OFF >/dev/null
fi
if [ -z "${FUZZ_BUILT:-}" ]; then
  cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
    --target "${targets[@]/#/fuzz_}"
fi

# The documents are the document reader's corpus too.
extra_info_doc=("$root/resources/Documents")
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  extra_var="extra_$t[@]"
  "$build/tools/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$out/$t-" "$out/corpus/$t" "$kept/$t" ${!extra_var+"${!extra_var}"} \
    >"$out/$t.log" 2>&1 &
  pids+=("$!")
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $seconds s, $(grep -o 'number_of_executed_units: [0-9]*' "$out/$t.log" | grep -o '[0-9]*$') inputs, no crash"
  else
    status=1
    echo "fuzz_$t FAILED; the end of its log ($out/$t.log):"
    tail -n 30 "$out/$t.log"
  fi
done
if [ -n "${GROW:-}" ] && [ "$status" -eq 0 ]; then
  # Only inputs that reach new code join the kept corpus.
  for t in "${targets[@]}"; do
    "$build/tools/fuzz/fuzz_$t" -merge=1 -max_len=8192 "$kept/$t" "$out/corpus/$t" \
      >"$out/$t.merge.log" 2>&1
  done
fi
exit $status
