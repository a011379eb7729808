#!/usr/bin/env bash
# Runs the game in a virtual screen and saves what the screen shows after a while as a PNG.
# Usage: tools/screenshot/shot.sh OUT.png [WIDTHxHEIGHT] [SECONDS_BEFORE_THE_SHOT] [game flags...]
# Example: tools/screenshot/shot.sh /tmp/play.png 540x960 6 --server http://127.0.0.1:8780
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$1"; size="${2:-540x960}"; wait_s="${3:-6}"; shift $(( $# < 3 ? $# : 3 ))
fb="$(mktemp -d)"
trap 'rm -rf "$fb"' EXIT
game="${SKYREND:-$root/build/app/skyrend}"
run_s=$(( wait_s + 2 ))
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 ${size}x24 -fbdir $fb" bash -c '
  "$1" --seconds "$2" "${@:5}" &
  sleep "$3"
  cp "$4/Xvfb_screen0" "$4/shot.xwd"
  wait' _ "$game" "$run_s" "$wait_s" "$fb" "$@"
python3 "$root/tools/screenshot/xwd_to_png.py" "$fb/shot.xwd" "$out"
echo "saved $out"
