#!/usr/bin/env bash
# Fuzzes the picture decoders for a while; not part of CI.
#   tests/fuzz/run_fuzz.sh BUILD_DIR [SECONDS=600] [JOBS=4]
# The corpus grows in BUILD_DIR/fuzz_corpus (seeded with the fixtures); crashes, leaks of
# time and memory land in BUILD_DIR/fuzz_artifacts/. Replay one with:
#   BUILD_DIR/tests/fuzz_decode BUILD_DIR/fuzz_artifacts/crash-...
set -euo pipefail
build=$(cd "${1:?usage: run_fuzz.sh BUILD_DIR [SECONDS] [JOBS]}" && pwd)
seconds=${2:-600}
jobs=${3:-4}
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../fixtures

cmake --build "$build" --target fuzz_decode
mkdir -p "$build/fuzz_corpus" "$build/fuzz_artifacts"
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
# Pictures up to the pixel bound are allowed 1.6 GB; the RSS limit leaves room above that.
cd "$build/fuzz_artifacts"
exec "$build/tests/fuzz_decode" "$build/fuzz_corpus" "$fixtures/good" "$fixtures/bad" \
  -dict="$here/decode.dict" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=4096 -jobs="$jobs" -workers="$jobs" -artifact_prefix="$build/fuzz_artifacts/"
