#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ (address and undefined-behaviour sanitizers) and runs
# each for SECONDS over a small corpus seeded here.
#   tools/fuzz/run.sh [TARGET|all] [SECONDS]
# Targets: save_decoder, server_reply, json_reads, info_doc, request (the local server). Default: all, 30 seconds each.
# FUZZ_BUILD_DIR (default build-fuzz/) holds the build, FUZZ_DIR (default /tmp/skyrend-fuzz) the
# corpora and any crash artifacts. Needs clang and its libFuzzer runtime (scripts/setup).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
which="${1:-all}"
seconds="${2:-30}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
out="${FUZZ_DIR:-/tmp/skyrend-fuzz}"
all=(save_decoder server_reply json_reads info_doc request)
if [ "$which" = all ]; then
  targets=("${all[@]}")
else
  case " ${all[*]} " in
    *" $which "*) targets=("$which") ;;
    *) echo "unknown target '$which' (one of: ${all[*]}, all)" >&2; exit 2 ;;
  esac
fi

if [ ! -f "$build/build.ninja" ]; then
  # -O1 keeps the runs fast while assertions and the sanitizers stay on.
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DSKYREND_SANITIZE=address,undefined -DSKYREND_FUZZ=ON \
    -DSKYREND_TESTS=OFF -DSKYREND_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
  --target "${targets[@]/#/fuzz_}"

# A handful of tiny inputs per target, so that the runs start from the shapes each reads.
seed() {  # seed TARGET NAME BYTES (printf format)
  mkdir -p "$out/corpus/$1"
  # shellcheck disable=SC2059
  printf "$3" >"$out/corpus/$1/$2"
}
seed save_decoder raw '\000\001\002\003\004\005\006\007\010'
seed save_decoder record '\001{"saveString":"{}","playerData":"00","saveCount":2}'
seed save_decoder parts '\002{"PlayerModel":{"gold":5,"name":"A"},"AccountModel":{"list":[1,2]}}'
seed save_decoder empty '\002'
seed server_reply ok '\000{"a":1,"ints":["3",4,null],"t":"2024-03-05T07:08:09Z"}'
seed server_reply error '\000{"_error":{"http_code":409,"message":"taken","extra":{"n":1}}}'
seed server_reply deletion '\007{"_error":{"http_code":433,"extra":{"scheduled_deletion_time":"2026-06-01T10:00:00Z"}}}'
seed server_reply nested '\000{"one":{"_error":"e"},"many":[{"a":1},3],"auth_token":"x"}'
seed json_reads dict '{"n":"12","d":1.5,"b":"true","t":"03/05/2024 10:00:00","e":"Dog"}'
seed json_reads lists '{"l":[1,"x",null],"m":{"a":1,"b":"2"},"s":"00:01:02.5"}'
seed json_reads array '[1,2,{"rank":1}]'
seed info_doc doc 'ID,Name,Value\n1,"a,b",2\n2,,x\n'
# The local server's request handling: the first byte picks the method (byte % 6) and what the
# harness fills in (byte / 6: 1 protocol headers, 2 signature, 4 token); then target, headers,
# an empty line, the body.
seed_request() { mkdir -p "$out/corpus/request"; printf '%b' "$2" >"$out/corpus/request/$1"; }
seed_request register '\x13/player/register\n\n{"ad_id":"abcdef0123"}'
seed_request sync '\x2b/player/sync\n\n{"ad_id":"no_ad_id","player_id":""}'
seed_request time '\x13/server_time\nX-Skr-Current-Stage: 12\n\n{"player_id":"","ad_id":"no_ad_id"}'
seed_request events '\x2b/dw/events\n\n{"ad_id":"no_ad_id","player_id":"","events":"[{\\"event\\":\\"loading\\"}]"}'
seed_request progress '\x2b/player/download_progress\n\n{"ad_id":"no_ad_id","events":"[]"}'
seed_request crash '\x13/report/crash\n\n{"ad_id":"no_ad_id","traceback":"boom"}'
seed_request upload '\x2b/report/upload_save\n\n{"ad_id":"no_ad_id","description":"x","all_save":"{}"}'
seed_request info '\x13/info_files\nHost: 127.0.0.1:8780\n\n{}'
seed_request document '\x00/documents/BonusInfo\n\n'
seed_request trailing '\x13/report/crash\n\n{"ad_id":"no_ad_id"}\x00garbage'
seed_request deep "\\x13/player/register\\n\\n{\"a\":$(printf '[%.0s' {1..600})$(printf ']%.0s' {1..600})}"
seed_request unsigned '\x07/player/sync?d=ios&v=1&s=00000000000000000000000000000000\nAuthorization: token abc\n\n{}'
cp "$root"/resources/Documents/*.csv "$out/corpus/info_doc/" 2>/dev/null || true

status=0
for t in "${targets[@]}"; do
  echo "== fuzz_$t: $seconds s"
  "$build/tools/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$out/$t-" "$out/corpus/$t" || status=1
done
exit $status
