#!/usr/bin/env bash
# End-to-end test of the real qor.exe under Wine in a virtual X server: the command line answers
# as the native game's does; the title frame on the screen is the native headless driver's to the
# pixel, and so is the game's own F12 screenshot of it; Space starts level 1; Esc there ends the
# game with exit code 0 and leaves "0 60" with CR LF in qor_save.txt beside qor.exe. A save with
# a LF line end loads and is written back with CR LF. Options set by keys on the options screen
# are kept in qor_options.txt beside it and found again at the next start. In English (--lang en, or L on the title)
# the title is the native driver's English one, and the choice is saved. On a screen of 144 DPI
# the window opens at 1.5 times the canvas's size in the screen's pixels and shows the title
# stretched nearest-pixel; at 144 DPI and at 96 a mouse drag reaches the game at the canvas
# positions under the pointer, as a recording of it shows.
# Usage: window_e2e_test.sh QOR_EXE NATIVE_QOR NATIVE_QOR_HEADLESS. Exit 0 passed, 1 failed,
# 77 skipped (no X server here).
set -euo pipefail

kTitleBackground="26 26 29"  # the title screen's background
kHudBar="13 14 20"           # the level's top bar
kWait=40                     # seconds any one step may take (Wine starts its services first)
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/lib/find-window.sh"
source "$here/../../scripts/lib/options-by-keys.sh"
source "$here/../../scripts/lib/window-test.sh"
wine=("$here/../../scripts/windows/wine.sh")
python=/usr/bin/python3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

frames() {
  "$python" "$here/frames.py" "$@"
}

# The game's command line, which exits before any window: the same text as the native game's
# (Windows ends its lines with CR LF), and exit code 2 for an unknown option.
answersItsCommandLine() {
  local option code=0
  for option in --version --help; do
    [ "$("${wine[@]}" "$game/qor.exe" "$option" | tr -d '\r')" = "$("$nativeQor" "$option")" ] ||
      fail "qor.exe $option does not print what the native game prints"
  done
  "${wine[@]}" "$game/qor.exe" --no-such-option >/dev/null 2>&1 || code=$?
  [ "$code" -eq 2 ] || fail "an unknown option ended with exit code $code"
}

# Starts qor.exe from its own folder with the options given and finds its window, which must be
# the canvas's size (times the screen's scale, when a scale is given first: startGame 1.5 ...).
startGame() {
  local scale=1
  if [[ "${1:-}" =~ ^[0-9.]+$ ]]; then scale=$1; shift; fi
  (cd "$game" && exec "${wine[@]}" ./qor.exe "$@") >"$work/qor.out" 2>&1 &
  gamePid=$!
  locateWindow '^QOR$' "$kWait" || fail "the window did not appear"
  windowWidth=$(awk -v s="$scale" 'BEGIN { print 960 * s }')
  windowHeight=$(awk -v s="$scale" 'BEGIN { print 600 * s }')
  [ "$WIDTH" -eq "$windowWidth" ] && [ "$HEIGHT" -eq "$windowHeight" ] ||
    fail "the window is ${WIDTH}x${HEIGHT}, expected ${windowWidth}x${windowHeight}"
  # The pointer is drawn into the screen's pixels: it stays off the window until the title has
  # been compared.
  xdotool mousemove 0 0
}

# The frame on the screen settles into a native frame, stretched to the window's pixels (the
# first presents may come before the window is fully shown). Default: the Chinese title.
waitForTheNativeTitle() {
  local frame="${1:-$work/native-title.png}" report="" deadline=$((SECONDS + kWait))
  while [ "$SECONDS" -lt "$deadline" ]; do
    report=$(frames window "$frameBuffer" "$windowX" "$windowY" "$frame" "$windowWidth" \
      "$windowHeight") && return 0
    sleep 1
  done
  fail "the frame is not the native $(basename "$frame"): $report"
}

expectSaveBytes() {
  [ -f "$game/qor_save.txt" ] || fail "no qor_save.txt beside qor.exe"
  printf "$1" | cmp -s - "$game/qor_save.txt" ||
    fail "qor_save.txt holds $(od -An -c "$game/qor_save.txt"), expected $(printf "$1" | od -An -c)"
}

playLevel1AndQuit() {
  startGame
  waitForTheNativeTitle
  pointAtTheWindow
  xdotool key F12
  xdotool key space
  waitForCanvasPixel not 20 20 "$kTitleBackground"
  waitForCanvasPixel 300 20 "$kHudBar"
  xdotool key Escape
  waitForExit
  expectSaveBytes '0 60\r\n'
  local shot
  shot=$(ls "$game"/screenshots/*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || fail "F12 wrote no screenshot beside qor.exe"
  frames png "$shot" "$work/native-title.png" >"$work/shot.txt" ||
    fail "the F12 screenshot of the title is not the native frame: $(cat "$work/shot.txt")"
}

# A save written elsewhere, with a LF line end, loads: Esc on the title writes it back.
loadALfSave() {
  printf '5 150\n' >"$game/qor_save.txt"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  pointAtTheWindow
  xdotool key Escape
  waitForExit
  expectSaveBytes '5 150\r\n'
}

# Options chosen on the options screen by keys (scripts/lib/options-by-keys.sh) are written to
# qor_options.txt beside qor.exe, each line ended with CR LF, and found again at the next start:
# its recording begins with them.
setOptionsAndFindThemAgain() {
  local keys
  rm -f "$game/qor_save.txt" "$game/qor_options.txt"
  startGame --record "$work/first-start.txt"
  waitForCanvasPixel 20 20 "$kTitleBackground"
  pointAtTheWindow
  xdotool key Escape
  waitForExit
  keys=$(keysThatSetTheOptions "$work/first-start.txt")
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  pointAtTheWindow
  # shellcheck disable=SC2086  # one key a word
  xdotool key $keys
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key Escape
  waitForExit
  holdsTheChosenOptions "$game/qor_options.txt" ||
    fail "after the keys $keys qor_options.txt holds: $(od -An -c "$game/qor_options.txt" 2>&1)"
  [ "$(grep -c $'\r$' "$game/qor_options.txt")" -eq "$(wc -l <"$game/qor_options.txt")" ] ||
    fail "qor_options.txt has lines not ended with CR LF: $(od -An -c "$game/qor_options.txt")"
  startGame --record "$work/next-start.txt"
  waitForCanvasPixel 20 20 "$kTitleBackground"
  pointAtTheWindow
  xdotool key Escape
  waitForExit
  holdsTheChosenOptions "$work/next-start.txt" "option " ||
    fail "the next start did not find the options: $(grep -E '^(option|bind) ' "$work/next-start.txt")"
  rm -f "$game/qor_save.txt" "$game/qor_options.txt"
}

# English at start (--lang en) and from the title (L): the native driver's English title, and the
# language kept in the save as its fourth number; a save that says Chinese is overruled by
# --lang en. (The save starts as a new player's, whose title the native driver draws.)
playInEnglish() {
  printf '0 60\r\n' >"$game/qor_save.txt"
  startGame
  waitForTheNativeTitle
  pointAtTheWindow
  xdotool key l
  xdotool mousemove 0 0
  waitForTheNativeTitle "$work/native-english-title.png"
  pointAtTheWindow
  xdotool key Escape
  waitForExit
  expectSaveBytes '0 60 1 1\r\n'
  printf '0 60\r\n' >"$game/qor_save.txt"
  startGame --lang en --record "$work/english.txt"
  waitForTheNativeTitle "$work/native-english-title.png"
  dragAcrossTheWindow 1 "$work/english.txt"
  expectSaveBytes '0 60 1 1\r\n'
}

# Waits until the recording $1 holds the line $2 after its first $3 lines.
recordingShowsSince() {
  local deadline=$((SECONDS + $4))
  while [ "$SECONDS" -lt "$deadline" ]; do
    tail -n +"$(($3 + 1))" "$1" | grep -qx "$2" && return 0
    sleep 0.1
  done
  return 1
}

# Does one pointer action ($3...) and waits until the game's recording $1 shows it as the line $2.
actAndExpectRecorded() {
  local recording=$1 line=$2 before
  shift 2
  before=$(wc -l <"$recording")
  xdotool "$@"
  recordingShowsSince "$recording" "$line" "$before" "$kWait" ||
    fail "the recording has no '$line': $(grep '^mouse' "$recording" | tr '\n' ';')"
}

# The pointer lines of the game's recording $1 settle on the line $2: it is the last of them, and
# no other follows within half a second.
pointerSettlesOn() {
  local count
  count=$(grep -c '^mouse' "$1" || true)
  [ "$(grep '^mouse' "$1" | tail -n 1)" = "$2" ] || return 1
  sleep 0.5
  [ "$(grep -c '^mouse' "$1" || true)" = "$count" ]
}

# Brings the pointer back into the window at the screen position ($2, $3), until the game's
# recording $1 shows it there and nowhere else after. Wine does not follow the pointer outside its
# windows, so it still places it where it left the window; a return to that very spot is no motion
# to Wine and the game never hears of it (a press there would land where SDL last saw the pointer).
# The pointer comes in beside it first. Wine may also tell a new window, late, of the pointer it
# remembers; so the game's last word on the pointer is what counts, not its first.
enterTheWindowAt() {
  local deadline=$((SECONDS + kWait))
  while [ "$SECONDS" -lt "$deadline" ]; do
    xdotool mousemove "$(($2 + 4))" "$3"
    sleep 0.2
    xdotool mousemove "$2" "$3"
    for _ in 1 2 3 4; do
      pointerSettlesOn "$1" "mousemove 480 300" && return 0
      sleep 0.25
    done
  done
  fail "the recording's pointer never settled at the canvas's centre:" \
    "$(grep '^mouse' "$1" | tr '\n' ';')"
}

# With the right button held the pointer goes from the window's centre 60 canvas pixels right and
# 30 down (on a scaled window, that many more screen pixels), and the game quits; its recording
# ($2) holds the drag at the canvas's centre and 60 right, 30 down of it.
dragAcrossTheWindow() {
  local scale=$1 recording=$2
  local x=$((windowX + windowWidth / 2)) y=$((windowY + windowHeight / 2))
  enterTheWindowAt "$recording" "$x" "$y"
  actAndExpectRecorded "$recording" "mousedown right 480 300" mousedown 3
  actAndExpectRecorded "$recording" "mousemove 540 330" mousemove \
    "$(awk -v x="$x" -v s="$scale" 'BEGIN { print x + 60 * s }')" \
    "$(awk -v y="$y" -v s="$scale" 'BEGIN { print y + 30 * s }')"
  actAndExpectRecorded "$recording" "mouseup right 540 330" mouseup 3
  xdotool key Escape
  waitForExit
}

# Wine's screen resolution, in dots per inch, for the programs started after it.
setWineDpi() {
  "${wine[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1
}

# At 144 DPI: 1440x900 pixels, the Chinese title stretched into them, a drag mapped back.
playAt144Dpi() {
  setWineDpi 144 || fail "Wine's DPI could not be set to 144"
  printf '0 60\r\n' >"$game/qor_save.txt"
  startGame 1.5 --record "$work/dpi144.txt"
  waitForTheNativeTitle
  dragAcrossTheWindow 1.5 "$work/dpi144.txt"
  setWineDpi 96 || fail "Wine's DPI could not be set back to 96"
}

insideXServer() {
  work=$1
  game=$work/game
  nativeQor=$2
  xServerStarted
  # One Wine server for the whole test, started here so that Wine's desktop uses this display.
  local wineserver
  wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
  export WINEPREFIX="${WINEPREFIX:-$here/../../build/windows/wine}"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  "$wineserver" -p
  trap 'if [ -n "${gamePid:-}" ]; then kill "$gamePid" 2>/dev/null || true; fi; setWineDpi 96 || true; "'"$wineserver"'" -k || true' EXIT
  answersItsCommandLine
  playLevel1AndQuit
  loadALfSave
  setOptionsAndFindThemAgain
  playInEnglish
  playAt144Dpi
  echo "windows window end-to-end: passed"
}

main() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/game"
  # A copy, so that the save and screenshots it writes beside itself stay out of the build tree.
  cp "$1" "$work/game/qor.exe"
  printf 'png %s\n' "$work/native-title.png" >"$work/title.txt"
  "$3" "$work/title.txt" >/dev/null
  printf 'language en\nframes 10 0.016\npng %s\n' "$work/native-english-title.png" >"$work/title.txt"
  "$3" "$work/title.txt" >/dev/null
  requireTools xvfb-run Xvfb xdotool "$python"
  runInsideVirtualXServer 1920x1200 "$work" "$2"
}

if [ "${1:-}" = --inside ]; then
  insideXServer "$2" "$3"
else
  main "$@"
fi
