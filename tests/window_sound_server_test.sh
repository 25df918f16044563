#!/usr/bin/env bash
# End-to-end test of the real window against a sound server that stops answering (SIGSTOP): a
# PulseAudio server of the test's own, its runtime folder, socket and home in a scratch folder,
# playing into a sink of nothing. Stopped before the game starts, the game shows its title,
# answers keys at once and quits within a second with its save; stopped while the game plays, or
# while it opens a lost device again, the game still quits within a second, and the save holds
# what was played.
# Usage: window_sound_server_test.sh PATH_TO_QOR. Exit 0 passed, 1 failed, 77 skipped (no X
# server or no sound server can start here).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/find-window.sh"
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/sound-server.sh"
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/window-test.sh"

kSkip=77
kTitleBackground="26 26 29"  # the title screen's background
kHudBar="13 14 20"           # the level's top bar
kWait=10                     # seconds any one step may take
# Milliseconds a key's answer or the end of the game may take beyond what it takes with an
# answering server in the same run.
kAtOnce=1000

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

milliseconds() {
  echo $(($(date +%s%N) / 1000000))
}

# Presses a key and sets took to the milliseconds until the canvas pixel (x, y) stops showing
# the colour.
pressAndTimeTheChange() {
  local key=$1 x=$2 y=$3 colour=$4 pressed
  pressed=$(milliseconds)
  xdotool key "$key"
  waitForCanvasPixel not "$x" "$y" "$colour"
  took=$(($(milliseconds) - pressed))
}

# Presses a key that ends the game and sets took to the milliseconds until it has ended; fails
# unless it ends with exit code 0.
pressAndTimeTheEnd() {
  local pressed
  pressed=$(milliseconds)
  xdotool key "$1"
  waitForExit
  took=$(($(milliseconds) - pressed))
}

# Fails when what took $2 ms took more than kAtOnce ms longer than with an answering server.
expectAtOnce() {
  local what=$1 took=$2 answering=$3
  [ "$took" -le $((answering + kAtOnce)) ] ||
    fail "$what took $took ms ($answering ms with an answering server)"
}

expectSave() {
  local line
  line=$(cat "$work/qor_save.txt") || fail "no qor_save.txt beside the executable"
  [ "$line" = "$1" ] || fail "qor_save.txt holds '$line', expected '$1'"
}

# Starts the game and points the mouse at the middle of its window (with no window manager, the
# keyboard follows the pointer).
startGame() {
  "$work/qor" >"$work/qor.out" 2>&1 &
  gamePid=$!
  locateWindow '^QOR$' "$kWait" || fail "the window did not appear"
  pointAtTheWindow
}

# From a save of sensitivity 4 and volume 90, the game started and level 1 entered from the title.
startLevel1() {
  printf '4 90\n' >"$work/qor_save.txt"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key space
  waitForCanvasPixel 300 20 "$kHudBar"
}

# The settings screen answers S and the arrows, and Esc on the title ends the game with the new
# sensitivity saved. Sets keyTook and endTook, in milliseconds.
changeSensitivityAndQuit() {
  printf '4 90\n' >"$work/qor_save.txt"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  pressAndTimeTheChange s 20 20 "$kTitleBackground"
  keyTook=$took
  xdotool key Right
  xdotool key Escape
  waitForCanvasPixel 20 20 "$kTitleBackground"
  pressAndTimeTheEnd Escape
  endTook=$took
  expectSave "4 100"
}

# The sound server stops answering before the game starts: the title shows, and keys and the end
# come as soon as with a server that answers.
stoppedBeforeTheStart() {
  changeSensitivityAndQuit
  local answeringKey=$keyTook answeringEnd=$endTook
  kill -STOP "$pulsePid"
  changeSensitivityAndQuit
  kill -CONT "$pulsePid"
  expectAtOnce "S on the title" "$keyTook" "$answeringKey"
  expectAtOnce "the end" "$endTook" "$answeringEnd"
}

# The server answers at start; on level 1 the game's sink is taken away, so the game closes its
# device and opens one again every 2 s; the server stops before the first attempt, which then
# waits inside the open. M (saved as the third number) and Esc end the game at once.
stoppedWhileReopening() {
  startLevel1
  local stream=""
  for _ in $(seq $((kWait * 10))); do
    stream=$(pactl list short sink-inputs | cut -f 1 | head -n 1)
    [ -n "$stream" ] && break
    sleep 0.1
  done
  [ -n "$stream" ] || fail "the game opened no stream: $(cat "$work/qor.out")"
  pactl unload-module module-null-sink  # the only sink: its streams go with it
  for _ in $(seq $((kWait * 10))); do
    grep -q "the sound device is gone" "$work/qor.out" && break
    sleep 0.1
  done
  grep -q "the sound device is gone" "$work/qor.out" ||
    fail "the game did not see its stream go: $(cat "$work/qor.out")"
  kill -STOP "$pulsePid"
  sleep 3
  grep -q "the sound device is back" "$work/qor.out" &&
    fail "the device came back from a stopped server"
  xdotool key m
  local answeringEnd=$endTook
  pressAndTimeTheEnd Escape
  kill -CONT "$pulsePid"
  expectAtOnce "the end while the device reopens" "$took" "$answeringEnd"
  expectSave "4 90 0"
}

# The server stops answering while the game plays level 1: SDL's audio thread waits for it, and
# Esc still ends the game at once, saved.
stoppedWhilePlaying() {
  startLevel1
  sleep 0.5
  kill -STOP "$pulsePid"
  sleep 0.5
  xdotool key m
  local answeringEnd=$endTook
  pressAndTimeTheEnd Escape
  kill -CONT "$pulsePid"
  expectAtOnce "the end while playing" "$took" "$answeringEnd"
  expectSave "4 90 0"
}

insideXServer() {
  work=$1
  xServerStarted
  gamePid="" pulsePid=""
  trap 'for pid in $gamePid $pulsePid; do kill -CONT "$pid"; kill "$pid"; done 2>/dev/null || true' EXIT
  if ! startSoundServer "$work" nothing; then
    echo "SKIP: no sound server could start: $(tail -n 3 "$work/pulse.log" 2>/dev/null)" >&2
    exit $kSkip
  fi
  stoppedBeforeTheStart
  stoppedWhilePlaying
  stoppedWhileReopening
  echo "window against a stopped sound server: passed"
}

main() {
  requireTools xvfb-run Xvfb xdotool pulseaudio pactl
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # A copy, so that the save it writes beside itself stays out of the build tree.
  cp "$1" "$work/qor"
  # The leak check at the sanitizer build's end takes one to three seconds here, more than the
  # times compared; the window's own end-to-end test runs it.
  export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  runInsideVirtualXServer 1280x800 "$work"
}

if [ "${1:-}" = --inside ]; then
  insideXServer "$2"
else
  main "$@"
fi
