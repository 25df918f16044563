#!/usr/bin/env bash
# Measures what F12 costs the frame loop: runs the game in a virtual X server, takes screenshots
# on level 1 with the flashlight on, and prints the median time the frame loop waited for each
# (the copy of the canvas) and the median time the PNG took to write on its own thread.
# Usage: scripts/measure-screenshot-stall.sh [PATH_TO_QOR] [SHOTS]   (default build/release/qor, 15)
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib/find-window.sh"

qor=$(realpath "${1:-build/release/qor}")
shots=${2:-15}

if [ "${3:-}" != --inside ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$qor" "$work/qor"
  xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash "$0" "$work/qor" "$shots" --inside
  exit
fi

work=$(dirname "$qor")
"$qor" >"$work/out.txt" &
pid=$!
window=$(findWindow '^QOR$' 10)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 480)) $((Y + 300))
sleep 0.5
xdotool key space
xdotool key n
for _ in $(seq "$shots"); do
  sleep 0.4
  xdotool key F12
done
sleep 1
xdotool key Escape
wait "$pid"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
count=$(grep -c 'written in' "$work/out.txt")
held=$(sed -n 's/.*held the frame loop for \([0-9.]*\) ms.*/\1/p' "$work/out.txt" | median)
written=$(sed -n 's/.*written in \([0-9.]*\) ms.*/\1/p' "$work/out.txt" | median)
echo "$count screenshots: the frame loop waited a median $held ms; writing took a median $written ms on its own thread"
