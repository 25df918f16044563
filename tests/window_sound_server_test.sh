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
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/screen-pixel.sh"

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

# Waits until the canvas pixel (x, y) shows (or, with "not", stops showing) the colour.
waitForCanvasPixel() {
  local negate="" seen
  if [ "$1" = not ]; then negate=1; shift; fi
  for _ in $(seq $((kWait * 50))); do
    seen=$(screenPixel "$frameBuffer" $(($1 + windowX)) $(($2 + windowY)))
    if { [ -z "$negate" ] && [ "$seen" = "$3" ]; } || { [ -n "$negate" ] && [ "$seen" != "$3" ]; }; then
      return 0
    fi
    sleep 0.02
  done
  fail "canvas pixel ($1, $2) is ($seen), expected ${negate:+not }($3)"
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
  local pressed code=0
  pressed=$(milliseconds)
  xdotool key "$1"
  for _ in $(seq $((kWait * 100))); do
    kill -0 "$gamePid" 2>/dev/null || break
    sleep 0.01
  done
  took=$(($(milliseconds) - pressed))
  kill -0 "$gamePid" 2>/dev/null && fail "the game did not end after $1"
  wait "$gamePid" || code=$?
  gamePid=""
  [ "$code" -eq 0 ] || fail "the game ended with exit code $code: $(cat "$work/errors.txt")"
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

# A sound server whose runtime folder, home and socket are the test's own, so it meets no other;
# it plays into nothing at 48 kHz. False when it cannot start here.
startSoundServer() {
  mkdir -p "$work/pulse" "$work/home"
  cat >"$work/pulse/default.pa" <<EOF
load-module module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native
load-module module-null-sink sink_name=nothing rate=48000 channels=2
set-default-sink nothing
EOF
  printf 'autospawn = no\n' >"$work/pulse/client.conf"
  export XDG_RUNTIME_DIR=$work/pulse HOME=$work/home PULSE_RUNTIME_PATH=$work/pulse
  export PULSE_SERVER=unix:$work/pulse/native PULSE_CLIENTCONFIG=$work/pulse/client.conf
  export SDL_AUDIODRIVER=pulseaudio
  pulseaudio -n -F "$work/pulse/default.pa" --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target="file:$work/pulse.log" >/dev/null 2>&1 &
  pulsePid=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$pulsePid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

# Starts the game and points the mouse at the middle of its window (with no window manager, the
# keyboard follows the pointer).
startGame() {
  "$work/qor" >/dev/null 2>"$work/errors.txt" &
  gamePid=$!
  local window
  window=$(findWindow '^QOR$' "$kWait") || fail "the window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  windowX=$X windowY=$Y
  xdotool mousemove $((windowX + 480)) $((windowY + 300))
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
  printf '4 90\n' >"$work/qor_save.txt"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key space
  waitForCanvasPixel 300 20 "$kHudBar"
  local stream=""
  for _ in $(seq $((kWait * 10))); do
    stream=$(pactl list short sink-inputs | cut -f 1 | head -n 1)
    [ -n "$stream" ] && break
    sleep 0.1
  done
  [ -n "$stream" ] || fail "the game opened no stream: $(cat "$work/errors.txt")"
  pactl unload-module module-null-sink  # the only sink: its streams go with it
  for _ in $(seq $((kWait * 10))); do
    grep -q "the sound device is gone" "$work/errors.txt" && break
    sleep 0.1
  done
  grep -q "the sound device is gone" "$work/errors.txt" ||
    fail "the game did not see its stream go: $(cat "$work/errors.txt")"
  kill -STOP "$pulsePid"
  sleep 3
  grep -q "the sound device is back" "$work/errors.txt" &&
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
  printf '4 90\n' >"$work/qor_save.txt"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key space
  waitForCanvasPixel 300 20 "$kHudBar"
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
  frameBuffer=$2/Xvfb_screen0
  gamePid="" pulsePid=""
  trap 'for pid in $gamePid $pulsePid; do kill -CONT "$pid"; kill "$pid"; done 2>/dev/null || true' EXIT
  if ! startSoundServer; then
    echo "SKIP: no sound server could start: $(tail -n 3 "$work/pulse.log" 2>/dev/null)" >&2
    exit $kSkip
  fi
  stoppedBeforeTheStart
  stoppedWhilePlaying
  stoppedWhileReopening
  echo "window against a stopped sound server: passed"
}

main() {
  for tool in xvfb-run Xvfb xdotool pulseaudio pactl; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit $kSkip; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/fb"
  # A copy, so that the save it writes beside itself stays out of the build tree.
  cp "$1" "$work/qor"
  # The leak check at the sanitizer build's end takes one to three seconds here, more than the
  # times compared; the window's own end-to-end test runs it.
  export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  local code=0
  # -noreset: the server resets itself when its last client leaves, as each game does, and a
  # game started during the reset finds no display.
  xvfb-run -a -s "-screen 0 1280x800x24 -noreset -fbdir $work/fb" \
    bash "$0" --inside "$work" "$work/fb" || code=$?
  if [ "$code" -ne 0 ] && [ ! -e "$work/pulse" ]; then
    echo "SKIP: no X server could be started (xvfb-run exit code $code)" >&2
    exit $kSkip
  fi
  exit "$code"
}

if [ "${1:-}" = --inside ]; then
  insideXServer "$2" "$3"
else
  main "$@"
fi
