#!/usr/bin/env bash
# Builds the request-handling fuzz target with clang's libFuzzer and runs it for N seconds on a
# small corpus of requests as the game sends them.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-/tmp/skyrend-fuzz-request}"
mkdir -p "$out/corpus"
sources=()
for name in DocumentStore EndpointGroups EndpointTable ErrorReply InfoEndpoints LogText \
    PlayerEndpoints PlayerStore ProtocolCheck RawBody ReportEndpoints RequestHandler \
    ServerContext ServerCrypto SigningKey SqliteStatement; do
  sources+=("$root/localserver/$name.cpp")
done
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/tools/localserver/fuzz_request.cpp" "${sources[@]}" \
  "$root/platform/core/Log.cpp" "$root/platform/core/Utf8.cpp" "$root/platform/net/JsonRead.cpp" \
  -lcpp-httplib -lsqlite3 -lnettle -o "$out/fuzz_request"
# Seeds: the first byte picks the method (byte % 6) and what the harness fills in (byte / 6:
# 1 protocol headers, 2 signature, 4 token); then target, headers, empty line, body.
seed() { printf '%b' "$2" > "$out/corpus/$1"; }
seed register '\x13/player/register\n\n{"ad_id":"abcdef0123"}'
seed sync '\x2b/player/sync\n\n{"ad_id":"no_ad_id","player_id":""}'
seed time '\x13/server_time\nX-Skr-Current-Stage: 12\n\n{"player_id":"","ad_id":"no_ad_id"}'
seed events '\x2b/dw/events\n\n{"ad_id":"no_ad_id","player_id":"","events":"[{\\"event\\":\\"loading\\"}]"}'
seed progress '\x2b/player/download_progress\n\n{"ad_id":"no_ad_id","events":"[]"}'
seed crash '\x13/report/crash\n\n{"ad_id":"no_ad_id","traceback":"boom"}'
seed upload '\x2b/report/upload_save\n\n{"ad_id":"no_ad_id","description":"x","all_save":"{}"}'
seed info '\x13/info_files\nHost: 127.0.0.1:8780\n\n{}'
seed document '\x00/documents/BonusInfo\n\n'
seed trailing '\x13/report/crash\n\n{"ad_id":"no_ad_id"}\x00garbage'
seed deep "\\x13/player/register\\n\\n{\"a\":$(printf '[%.0s' {1..600})$(printf ']%.0s' {1..600})}"
seed unsigned '\x07/player/sync?d=ios&v=1&s=00000000000000000000000000000000\nAuthorization: token abc\n\n{}'
[ "${FUZZ_BUILD_ONLY:-}" ] && exit 0
"$out/fuzz_request" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$out/" "$out/corpus"
