#!/usr/bin/env bash
# Builds the document-dialect fuzz target with clang's libFuzzer and runs it for N seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-/tmp/skyrend-fuzz}"
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/tools/data/fuzz_info_doc.cpp" "$root/data/InfoDocParser.cpp" "$root/data/InfoDoc.cpp" \
  "$root/data/InfoDocRows.cpp" "$root/platform/core/Log.cpp" -o "$out/fuzz_info_doc"
cp "$root"/resources/Documents/*.csv "$out/corpus/" 2>/dev/null || true
"$out/fuzz_info_doc" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$out/" "$out/corpus"
