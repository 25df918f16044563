#!/usr/bin/env bash
# Measures, black box and in one sitting, the time from a key press to its sound and to its
# picture, for the game and for the least SDL2 programs that do the same
# (platform/sdl/yardsticks/key_to_sound.cpp and key_to_photon.cpp):
#   sound   a sound server of the script's own plays into a sink of nothing, whose monitor parec
#           records; bench/latency_probe presses the key and finds each press's onset in the
#           recording. The underruns the sound server reports for each program's stream while
#           the keys are pressed are counted too.
#   photon  the probe reads the window's pixels through shared memory every 0.2 ms and times the
#           first change after each press: for the game, the rectangle of the magazine's status
#           line, where a shot shows that the gun is pumping.
#   underruns  the click program with a steady tone at buffers of 128 to 1024 frames, the
#           gaps in its recorded tone beside the underruns the server reports; then the game's
#           reports on level 1 (its sounds are not steady, so only the server can tell).
# Everything runs under a virtual X server of the script's own. The game is a copy of the release
# build in a folder of its own (its save is written there, never the player's), started into
# level 1 with the flashlight on and the cheat typed (no blow ends the run, the magazine never
# empties), the gun raised by the right mouse button and the view turned down away from Z19, so
# no shot knocks it down and every Space fires. The programs take turns, round after round, so
# the machine's load falls on both alike; medians over all rounds' presses.
# Usage: measure-latency.sh [--presses N] [--rounds R] [--frames FRAMES] [--game QOR]
#                           [--seconds S] [sound|photon|underruns|all]
#   N presses per program and round (default 15), R rounds (default 2); FRAMES is the click
#   program's device buffer (default 256; the game asks for 512); QOR another build of the game
#   (default build/release/qor); S seconds per program of the underrun count (default 20).
# Installs what it needs (install-deps.sh measure: Xvfb, xdotool, PulseAudio, parec, XTest's
# headers) and needs the release build, configured with those headers so bench/latency_probe is
# built.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
probe=$build/bench/latency_probe
game=$build/qor presses=15 rounds=2 frames=256 seconds=20 what=all
while [ $# -gt 0 ]; do
  case $1 in
    --presses) presses=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --game) game=$(realpath "$2"); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    sound | photon | underruns | all) what=$1; shift ;;
    *)
      echo "usage: measure-latency.sh [--presses N] [--rounds R] [--frames FRAMES] [--game QOR]" \
        "[--seconds S] [sound|photon|underruns|all]" >&2
      exit 2
      ;;
  esac
done

bash "$root/scripts/install-deps.sh" measure
missing=()
for tool in Xvfb xdotool xdpyinfo pulseaudio pactl parec python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "measure-latency.sh: missing ${missing[*]}: run bash scripts/install-deps.sh measure" >&2
  exit 1
fi
for program in "$game" "$build/key_to_sound" "$build/key_to_photon"; do
  [ -x "$program" ] || {
    echo "measure-latency.sh: $program is missing: build the release build first" >&2
    exit 1
  }
done
[ -x "$probe" ] || {
  echo "measure-latency.sh: $probe is missing: configure and build the release build again," \
    "now that XTest's headers (libxtst-dev) are installed" >&2
  exit 1
}

work=$(mktemp -d)
source "$root/scripts/lib/virtual-x-server.sh"
source "$root/scripts/lib/find-window.sh"
source "$root/scripts/lib/sound-server.sh"
pulsePid="" programPid="" parecPid=""
stopProcess() {  # pid
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanUp() {
  stopProcess "$parecPid"
  stopProcess "$programPid"
  stopProcess "$pulsePid"
  stopVirtualXServer
  rm -rf "$work"
}
trap cleanUp EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "measure-latency.sh: $*" >&2
  exit 1
}

# Starts a program in its own folder and points the mouse at the middle of its window (with no
# window manager, the keyboard follows the pointer). Sets window, windowX, windowY.
startProgram() {  # window name, program, arguments...
  local name=$1
  shift
  mkdir -p "$work/run"
  cp "$1" "$work/run/"
  local program
  program=$work/run/$(basename "$1")
  shift
  (cd "$work/run" && exec "$program" "$@") >"$work/program.out" 2>&1 &
  programPid=$!
  locateWindow "^$name\$" 15 ||
    fail "the window '$name' did not appear: $(cat "$work/program.out")"
  pointAtTheWindow
  sleep 1
}

stopProgram() {
  stopProcess "$programPid"
  programPid=""
  rm -rf "$work/run"
}

# Title, level 1, the flashlight, the cheat; then the right button held and the view dragged
# down by its full reach, which puts Z19 out of the sights wherever it drifts.
enterLevel1Aimed() {
  xdotool key space
  sleep 0.5
  xdotool key n
  sleep 0.2
  xdotool key --delay 80 Up Left Right Down Right Left Down Up
  xdotool mousemove $((windowX + 480)) $((windowY + 100)) mousedown 3
  sleep 0.2
  xdotool mousemove $((windowX + 480)) $((windowY + 560))
  sleep 2.5  # the cheat's banner fades
}

startGame() {
  startProgram QOR "$game"
  enterLevel1Aimed
}

# Records the sink's monitor into the pipe $work/capture, as 32-bit float mono at 48 kHz, in
# pieces of 5 ms: a recorder asking for less would make the sink itself run with less room than
# the programs' own 256-frame streams ask for, and the probe ties the samples to the clock by the
# earliest pieces anyway.
startRecording() {
  rm -f "$work/capture"
  mkfifo "$work/capture"
  parec --device=measure.monitor --raw --format=float32le --channels=1 --rate=48000 \
    --latency-msec=5 >"$work/capture" 2>/dev/null &
  parecPid=$!
}

stopRecording() {
  stopProcess "$parecPid"
  parecPid=""
}

# The underruns the sound server logged since line $1 of its log: one each time a playing
# stream's queue ran dry when the sink came for more ("Implicit underrun of 'NAME'"; "Actual"
# where the sink found it had already played the silence).
underrunsSince() {
  tail -n +"$(($1 + 1))" "$work/pulse.log" | grep -cE "(Actual|Implicit) underrun of" || true
}

# The probe's lines: one figure or "none" per press, then the median.
soundRound() {  # label
  local label=$1 before started=$SECONDS
  startRecording
  before=$(wc -l <"$work/pulse.log")
  "$probe" sound "$window" space "$presses" <"$work/capture" >"$work/probe.out" ||
    fail "the probe failed on $label: $(cat "$work/probe.out")"
  echo $((SECONDS - started)) >>"$work/$label.seconds"
  underrunsSince "$before" >>"$work/$label.underruns"
  stopRecording
  grep -v median "$work/probe.out" >>"$work/$label.presses"
}

photonRound() {  # label
  "$probe" photon "$window" space "$presses" 270 538 200 40 >"$work/probe.out" ||
    fail "the probe failed on $1: $(cat "$work/probe.out")"
  grep -v median "$work/probe.out" >>"$work/$1.presses"
}

# "median found/pressed" over every press of the label's rounds, in milliseconds.
median() {  # label
  python3 - "$work/$1.presses" <<'PY'
import statistics, sys
lines = [l.split()[0] for l in open(sys.argv[1]) if l.strip()]
found = [float(l) for l in lines if l != "none"]
print(f"{statistics.median(found):.1f} {len(found)} {len(lines)}" if found else f"none 0 {len(lines)}")
PY
}

sumOf() { paste -sd+ "$1" | bc; }

measureSound() {
  for _ in $(seq "$rounds"); do
    startProgram "key to sound" "$build/key_to_sound" "$frames"
    soundRound minimal-sound
    stopProgram
    startGame
    soundRound qor-sound
    stopProgram
  done
  local minimal qor
  read -r minimal minimalFound minimalPressed <<<"$(median minimal-sound)"
  read -r qor qorFound qorPressed <<<"$(median qor-sound)"
  echo "key to sound (the sink's monitor), medians:"
  printf '  %-30s %6s ms  heard %s/%s  underruns %s in %s s\n' \
    "key_to_sound ($frames frames)" "$minimal" "$minimalFound" "$minimalPressed" \
    "$(sumOf "$work/minimal-sound.underruns")" "$(sumOf "$work/minimal-sound.seconds")"
  printf '  %-30s %6s ms  heard %s/%s  underruns %s in %s s\n' qor "$qor" \
    "$qorFound" "$qorPressed" "$(sumOf "$work/qor-sound.underruns")" \
    "$(sumOf "$work/qor-sound.seconds")"
  if [ "$minimal" != none ] && [ "$qor" != none ]; then
    printf '  %-30s %6s ms\n' "qor - key_to_sound" "$(echo "$qor - $minimal" | bc)"
  fi
}

measurePhoton() {
  for _ in $(seq "$rounds"); do
    startProgram "key to photon" "$build/key_to_photon"
    photonRound minimal-photon
    stopProgram
    startGame
    photonRound qor-photon
    stopProgram
  done
  local minimal qor
  read -r minimal minimalFound minimalPressed <<<"$(median minimal-photon)"
  read -r qor qorFound qorPressed <<<"$(median qor-photon)"
  echo "key to photon (the first changed pixel at the X server), medians:"
  printf '  %-30s %6s ms  seen %s/%s\n' key_to_photon "$minimal" "$minimalFound" "$minimalPressed"
  printf '  %-30s %6s ms  seen %s/%s\n' qor "$qor" "$qorFound" "$qorPressed"
  if [ "$minimal" != none ] && [ "$qor" != none ]; then
    printf '  %-30s %6s ms\n' "qor - key_to_photon" "$(echo "$qor - $minimal" | bc)"
  fi
}

measureUnderruns() {
  local size before
  echo "underruns while playing, $seconds s each:"
  for size in 128 256 512 1024; do
    startProgram "key to sound" "$build/key_to_sound" "$size" tone
    startRecording
    before=$(wc -l <"$work/pulse.log")
    "$probe" dropouts "$seconds" <"$work/capture" >"$work/probe.out" ||
      fail "the probe failed: $(cat "$work/probe.out")"
    printf '  %-30s tone: %s; the server reported %s underruns\n' \
      "key_to_sound ($size frames)" "$(cat "$work/probe.out")" "$(underrunsSince "$before")"
    stopRecording
    stopProgram
  done
  startGame
  before=$(wc -l <"$work/pulse.log")
  sleep "$seconds"
  printf '  %-30s the server reported %s underruns\n' "qor, level 1" "$(underrunsSince "$before")"
  stopProgram
}

echo "$rounds rounds of $presses presses per program; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
startVirtualXServer 1280x800
# The programs play their sound while their pictures are timed too. The server logs at debug
# level, which names each stream's underruns.
startSoundServer "$work" measure --log-level=debug ||
  fail "the sound server did not start: $(tail -n 3 "$work/pulse.log" 2>/dev/null)"
case $what in
  sound) measureSound ;;
  photon) measurePhoton ;;
  underruns) measureUnderruns ;;
  all) measureSound; measurePhoton; measureUnderruns ;;
esac
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
