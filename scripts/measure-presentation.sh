#!/usr/bin/env bash
# Measures what showing the game costs, the real game under a virtual X server:
#   frames   for each condition (a 960x600 window, fullscreen 1920x1080, fullscreen 3840x2160):
#            the game's share of one core, read from /proc while it plays level 1 with the
#            flashlight on, the share of frame intervals within 16-17.5 ms, the frames a second,
#            and the share of a core per 60 frames (what it would cost at full rate on a busy
#            machine that shows fewer);
#   startup  the time from exec to the first frame at the X server, against the least SDL2
#            program that shows one frame (build/release/minimal_window).
# Every game given is measured in turn, round after round (interleaved), so that they share the
# machine's load alike; min / median / max over the rounds.
# Usage: measure-presentation.sh frames|startup [--rounds N] [--seconds S] GAME...
# Needs the release build (with bench/frame_probe), Xvfb, xdotool and python3.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
probe=$build/bench/libframe_probe.so
mode=${1:?frames or startup}
shift
rounds=5 seconds=10
games=()
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) games+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#games[@]} -gt 0 ] || games=("$build/qor")
[ -f "$probe" ] || { echo "build the release build first: $probe is missing" >&2; exit 1; }

work=$(mktemp -d)
source "$root/scripts/lib/virtual-x-server.sh"
source "$root/scripts/lib/find-window.sh"
trap 'stopVirtualXServer; rm -rf "$work"' EXIT

cpuTicks() {  # utime + stime of a process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# Plays level 1 lit with a game (windowed, or fullscreen when $2 is "full") and prints its share
# of one core in percent and the share of frame intervals within 16-17.5 ms.
playLevel1() {
  local game=$1 fullscreen=$2 frames=$work/frames
  rm -f "$frames"
  (cd "$work" && LD_PRELOAD=$probe QOR_PROBE_FRAMES=$frames exec "$game") &
  local pid=$! window
  window=$(findWindow '^QOR$' 10)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 480)) $((Y + 300))  # with no window manager, keys follow the pointer
  sleep 0.5
  xdotool key space
  sleep 0.3
  xdotool key n
  [ "$fullscreen" = full ] && xdotool key F11
  # Dodging now and then keeps the stalker's lunges from ending the run while we measure.
  (while kill -0 "$pid" 2>/dev/null; do xdotool key Down; sleep 0.4; done) 2>/dev/null &
  local dodger=$!
  sleep 2
  local before after
  before=$(cpuTicks "$pid")
  sleep "$seconds"
  after=$(cpuTicks "$pid")
  kill "$dodger" 2>/dev/null || true
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  wait "$dodger" 2>/dev/null || true
  python3 - "$frames" "$before" "$after" "$(getconf CLK_TCK)" "$seconds" <<'PY'
import sys
frames = [int(line) for line in open(sys.argv[1])]
before, after, tick, seconds = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
last = frames[-1]
recent = [t for t in frames if t >= last - seconds * 1e9]
gaps = [(b - a) / 1e6 for a, b in zip(recent, recent[1:])]
within = sum(16.0 <= g <= 17.5 for g in gaps) / len(gaps)
cpu, fps = (after - before) / tick / seconds * 100, len(gaps) / seconds
print(f"{cpu:.1f} {within * 100:.1f} {fps:.1f} {cpu / fps * 60:.1f}")
PY
}

summarise() {  # label, then one "cpu within fps" line per round on stdin
  python3 -c '
import sys, statistics
rows = [list(map(float, l.split())) for l in sys.stdin if l.strip()]
def mmm(i):
    v = sorted(r[i] for r in rows)
    return f"{v[0]:.1f} / {statistics.median(v):.1f} / {v[-1]:.1f}"
print(f"{sys.argv[1]:<44} cpu % {mmm(0):<20} within 16-17.5 ms % {mmm(1):<20} fps {mmm(2):<20}"
      f" cpu % per 60 frames {mmm(3)}")
' "$1"
}

measureFrames() {
  local condition screen fullscreen game round
  for condition in "window 1920x1080 window" "fullscreen-1080p 1920x1080 full" \
    "fullscreen-4k 3840x2160 full"; do
    read -r name screen fullscreen <<<"$condition"
    startVirtualXServer "$screen"
    for round in $(seq "$rounds"); do
      for game in "${games[@]}"; do
        playLevel1 "$game" "$fullscreen" >>"$work/$name-$(echo "$game" | md5sum | cut -c1-8)"
      done
    done
    for game in "${games[@]}"; do
      summarise "$name $game" <"$work/$name-$(echo "$game" | md5sum | cut -c1-8)"
    done
  done
}

# Milliseconds from exec to the first frame at the server; the program ends there.
firstFrame() {
  local program=$1 mark=$work/first
  rm -f "$mark"
  (cd "$work" && python3 -c '
import os, sys, time
open(sys.argv[1] + ".start", "w").write(str(time.monotonic_ns()))
os.execv(sys.argv[2], [sys.argv[2]])' "$mark" "$program") >/dev/null 2>&1 &
  local pid=$!
  LD_PRELOAD="" wait "$pid" 2>/dev/null || true
  python3 -c 'import sys; print((int(open(sys.argv[1]).read()) - int(open(sys.argv[1] + ".start").read())) / 1e6)' "$mark"
}

measureStartup() {
  local programs=("$build/minimal_window" "${games[@]}") program round
  startVirtualXServer 1920x1080
  export LD_PRELOAD=$probe QOR_PROBE_FIRST_FRAME=$work/first
  for round in $(seq "$rounds"); do
    for program in "${programs[@]}"; do
      firstFrame "$program" >>"$work/startup-$(echo "$program" | md5sum | cut -c1-8)"
    done
  done
  unset LD_PRELOAD QOR_PROBE_FIRST_FRAME
  for program in "${programs[@]}"; do
    python3 -c '
import sys, statistics
v = sorted(float(l) for l in open(sys.argv[2]))
print(f"{sys.argv[1]:<44} first frame ms {v[0]:.1f} / {statistics.median(v):.1f} / {v[-1]:.1f}")
' "$program" "$work/startup-$(echo "$program" | md5sum | cut -c1-8)"
  done
}

case $mode in
  frames) measureFrames ;;
  startup) measureStartup ;;
  *) echo "frames or startup" >&2; exit 2 ;;
esac
