#!/usr/bin/env bash
# End-to-end test of the real game window: checks that qor refuses to start with no display,
# then runs it in a virtual X server, presses keys with xdotool and reads the server's frame
# buffer (an XWD file) as a screenshot, and the sound it plays through SDL's disk audio driver,
# which writes the stream (32-bit float, two channels, 48 kHz) to a file in real time. Sessions
# recorded there replay in the headless driver to the same last frame, and in the window again.
# Options set by keys on the options screen are kept beside the save and found again at the next
# start.
# Usage: window_e2e_test.sh PATH_TO_QOR PATH_TO_QOR_HEADLESS. Exit 0 passed, 1 failed,
# 77 skipped (no X server here).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/find-window.sh"
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/window-test.sh"
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/options-by-keys.sh"

kCanvasWidth=960
kCanvasHeight=600
kTitleBackground="26 26 29"  # the title screen's background
kHudBar="13 14 20"           # the level's top bar
kReplayPaused="240 240 240"  # the pause sign on the bar of a paused replay
kWait=10                     # seconds any one step may take
kShotPeak=0.3                # the shot peaks near 0.43; level 1's first seconds stay below 0.2
kFrameBytes=8                # one frame of the recorded stream: two 32-bit floats

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the game with the given arguments and points the mouse at the middle of its window.
startGame() {
  "$work/qor" "$@" >"$work/qor.out" &
  gamePid=$!
  local window
  locateWindow '^QOR$' "$kWait" || fail "the window did not appear"
  [ "$WIDTH" -eq "$kCanvasWidth" ] && [ "$HEIGHT" -eq "$kCanvasHeight" ] ||
    fail "the window is ${WIDTH}x${HEIGHT}"
  # The window carries the game's 256-pixel icon (width and height lead the property).
  local icon
  icon=$(xprop -id "$window" -f _NET_WM_ICON 32c ' $0 $1' _NET_WM_ICON)
  [ "$icon" = "_NET_WM_ICON(CARDINAL) 256 256" ] || fail "the window's icon is '$icon'"
  pointAtTheWindow
}

expectSave() {
  local line
  line=$(tr -d '\r' <"$work/qor_save.txt") || fail "no qor_save.txt beside the executable"
  [ "$line" = "$1" ] || fail "qor_save.txt holds '$line', expected '$1'"
}

# The size in bytes of the recorded stream so far, in whole frames.
streamSize() {
  local size
  size=$(stat -c %s "$1" 2>/dev/null || echo 0)
  echo $((size / kFrameBytes * kFrameBytes))
}

# The largest sample magnitude in bytes [from, to) of the recorded stream.
streamPeak() {
  local file=$1 from=$2 to=$3
  [ "$to" -gt "$from" ] || fail "no sound was recorded between bytes $from and $to"
  od -An -v -tf4 -j "$from" -N $((to - from)) "$file" |
    awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } }
         END { printf "%.4f\n", m + 0 }'
}

# True when the decimal number $1 is below $2.
isBelow() {
  awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'
}

# The title is silent; level 1 starts with its low room tone and the chainsaw; the shot fired
# then is heard far above them. Z19's first strike cannot come within the first two seconds.
hearTheShot() {
  local stream=$work/sound.raw title level beforeShot afterShot peak
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$stream startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  sleep 0.5
  title=$(streamSize "$stream")
  xdotool key space n
  waitForCanvasPixel 300 20 "$kHudBar"
  level=$(streamSize "$stream")
  sleep 0.4
  beforeShot=$(streamSize "$stream")
  xdotool key space
  # Heard as soon as it is, and looked for no later than 1.2 s on: Z19 stays out of it.
  for _ in $(seq 12); do
    sleep 0.1
    afterShot=$(streamSize "$stream")
    [ "$afterShot" -gt "$beforeShot" ] &&
      ! isBelow "$(streamPeak "$stream" "$beforeShot" "$afterShot")" "$kShotPeak" && break
  done
  xdotool key Escape
  waitForExit
  peak=$(streamPeak "$stream" 0 "$title")
  [ "$peak" = "0.0000" ] || fail "the title is not silent (peak $peak)"
  peak=$(streamPeak "$stream" "$level" "$beforeShot")
  isBelow "$peak" "$kShotPeak" || fail "level 1 before the shot peaks at $peak"
  isBelow 0.001 "$peak" || fail "level 1 before the shot is silent"
  peak=$(streamPeak "$stream" "$beforeShot" "$afterShot")
  isBelow "$peak" "$kShotPeak" && fail "the shot is not heard (peak $peak)"
  rm -f "$stream"
}

# M on the title switches sound off: the level and the shot stay silent, and the save file
# remembers the switch as its third number.
playWithSoundOff() {
  local stream=$work/silent.raw peak
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$stream startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key m
  sleep 0.2  # the switch fades the mix out over 10 ms; the level starts after that
  xdotool key space n
  waitForCanvasPixel 300 20 "$kHudBar"
  sleep 0.3
  xdotool key space
  sleep 0.6
  xdotool key Escape
  waitForExit
  peak=$(streamPeak "$stream" 0 "$(streamSize "$stream")")
  [ "$peak" = "0.0000" ] || fail "with sound off the stream peaks at $peak"
  expectSave "0 60 0"
  rm -f "$stream" "$work/qor_save.txt"
}

# With no audio driver at all the game starts and plays silently, saying so once on stderr.
playWithoutAnAudioDriver() {
  local errors=$work/errors.txt lines
  SDL_AUDIODRIVER=no-such-driver startGame 2>"$errors"
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key space n
  waitForCanvasPixel 300 20 "$kHudBar"
  xdotool key Escape
  waitForExit
  lines=$(grep -c 'no sound' "$errors" || true)
  [ "$lines" -eq 1 ] || fail "without an audio driver stderr held: $(cat "$errors")"
  rm -f "$work/qor_save.txt"
}

# From the title into level 1 with the flashlight on and the sights raised, then Esc ends the
# game and saves beside the executable.
playLevel1AndQuit() {
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key space
  xdotool key n
  xdotool key shift
  waitForCanvasPixel not 20 20 "$kTitleBackground"
  waitForCanvasPixel 300 20 "$kHudBar"
  xdotool key Escape
  waitForExit
  expectSave "0 60"
}

# A save written by an earlier run is loaded; the settings screen raises the sensitivity by one
# step and saves it; Esc goes back to the title, and Esc there ends the game.
changeSensitivityAndQuit() {
  printf '5 150\n' >"$work/qor_save.txt"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key s
  waitForCanvasPixel not 20 20 "$kTitleBackground"
  xdotool key Right
  xdotool key Escape
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key Escape
  waitForExit
  expectSave "5 160"
}

# Options chosen on the options screen by keys (scripts/lib/options-by-keys.sh) are written to
# qor_options.txt beside the save as the game quits, and found again at the next start: its
# recording begins with them, and the file is left as it was. Until an option changes, no file.
setOptionsAndFindThemAgain() {
  local keys
  rm -f "$work/qor_save.txt" "$work/qor_options.txt"
  startGame --record "$work/first-start.txt"
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key Escape
  waitForExit
  [ ! -e "$work/qor_options.txt" ] || fail "qor_options.txt was written though no option changed"
  keys=$(keysThatSetTheOptions "$work/first-start.txt")
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  # shellcheck disable=SC2086  # one key a word
  xdotool key $keys
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key Escape
  waitForExit
  holdsTheChosenOptions "$work/qor_options.txt" ||
    fail "after the keys $keys qor_options.txt holds: $(cat "$work/qor_options.txt" 2>&1)"
  cp "$work/qor_options.txt" "$work/options-written.txt"
  startGame --record "$work/next-start.txt"
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key Escape
  waitForExit
  holdsTheChosenOptions "$work/next-start.txt" "option " ||
    fail "the next start did not find the options: $(grep -E '^(option|bind) ' "$work/next-start.txt")"
  cmp -s "$work/qor_options.txt" "$work/options-written.txt" ||
    fail "the next start changed qor_options.txt: $(cat "$work/qor_options.txt")"
  rm -f "$work/qor_save.txt" "$work/qor_options.txt" "$work"/*-start.txt "$work/options-written.txt"
}

# On the options screen's page of keys, fire is bound to F (Enter, then F) and kept in the
# options file; at the next start Space no longer starts a run and F does.
rebindAKeyAndFindItAgain() {
  local keysPageBox="30 32 42" optionsBackground="8 9 14"
  rm -f "$work/qor_options.txt"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key s
  waitForCanvasPixel not 20 20 "$kTitleBackground"
  xdotool key o
  waitForCanvasPixel 20 20 "$optionsBackground"
  xdotool key Up Return
  waitForCanvasPixel 144 90 "$keysPageBox"
  xdotool key Return f Escape
  waitForCanvasPixel not 144 90 "$keysPageBox"
  xdotool key Escape
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key Escape
  waitForExit
  grep -qx 'bind fire F - A' "$work/qor_options.txt" ||
    fail "qor_options.txt does not bind fire to F: $(cat "$work/qor_options.txt")"
  startGame
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key space
  sleep 0.5
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key f
  waitForCanvasPixel 300 20 "$kHudBar"
  xdotool key Escape
  waitForExit
  rm -f "$work/qor_options.txt"
}

# Replays a recording in the driver, which must reach the same last frame (exit code 0).
replaysHeadless() {
  local code=0
  "$headless" "$1" >/dev/null 2>"$work/replay.err" || code=$?
  [ "$code" -eq 0 ] || fail "the recording $1 replays with exit code $code: $(cat "$work/replay.err")"
}

# A session with everything a player does, F11, a screenshot and the sound switch included,
# begun with sound off and ended by Esc: the recording replays headless to the same last frame
# (the banner of M names the switch), and plays in the window again without touching any save,
# not even through a link planted where a shared scratch folder would be.
recordPlayAndReplay() {
  printf '2 70 0\n' >"$work/qor_save.txt"
  startGame --record "$work/session.txt"
  waitForCanvasPixel 20 20 "$kTitleBackground"
  xdotool key space
  waitForCanvasPixel 300 20 "$kHudBar"
  xdotool key n
  xdotool mousedown 3
  sleep 0.2
  xdotool mousemove_relative -- 40 -25
  sleep 0.1
  xdotool mousemove_relative -- -90 30
  sleep 0.1
  xdotool key space
  xdotool mouseup 3
  xdotool key r
  xdotool key F12
  xdotool key F11
  sleep 0.3
  xdotool key F11
  sleep 0.3
  xdotool key Down
  sleep 0.3
  xdotool key m
  sleep 0.2
  xdotool key Escape
  waitForExit
  grep -q '^mousemove ' "$work/session.txt" || fail "the recording holds no mouse move"
  grep -q '^key f11$' "$work/session.txt" || fail "the recording holds no F11"
  grep -qx 'sound off' "$work/session.txt" || fail "the recording holds no sound switch"
  replaysHeadless "$work/session.txt"
  local shot
  shot=$(ls "$work"/screenshots/*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || fail "F12 wrote no screenshot beside the save"
  # A PNG's header, then the IHDR's width and height: 960 x 600.
  [ "$(od -An -tx1 -j 16 -N 8 "$shot" | tr -d ' \n')" = "000003c000000258" ] ||
    fail "the screenshot is not a 960x600 PNG"
  local saved
  saved=$(cat "$work/qor_save.txt")
  mkdir -p "$work/tmp" "$work/victim"
  ln -sfn "$work/victim" "$work/tmp/qor-play"
  TMPDIR=$work/tmp startGame --play "$work/session.txt"
  waitForExit
  grep -q "the frame is the recorded one" "$work/qor.out" || fail "qor --play did not check the frame"
  [ "$(cat "$work/qor_save.txt")" = "$saved" ] || fail "qor --play changed the save"
  [ -z "$(ls -A "$work/victim")" ] || fail "qor --play saved through a planted link"
}

# A replay steered by the watcher's keys: paused, it shows the bar over the canvas's bottom edge
# (and F12 still writes the game's own frame); sought to the end, stepped back and forth, to the
# start and to a tenth, sped up and resumed, it still ends on the recorded last frame and leaves
# the save alone.
steerAReplay() {
  local saved shots
  saved=$(cat "$work/qor_save.txt")
  shots=$(ls "$work"/screenshots | wc -l)
  startGame --play "$work/session.txt"
  xdotool key space
  waitForCanvasPixel 12 588 "$kReplayPaused"
  [ -n "${QOR_E2E_BAR_SHOT:-}" ] && cp "$frameBuffer" "$QOR_E2E_BAR_SHOT"
  xdotool key F12
  xdotool key End
  sleep 0.3
  xdotool key comma comma period Home 9 bracketright bracketright bracketleft Left Right
  sleep 0.3
  waitForCanvasPixel 12 588 "$kReplayPaused"
  xdotool key space
  waitForCanvasPixel not 12 588 "$kReplayPaused"
  waitForExit
  grep -q "the frame is the recorded one" "$work/qor.out" ||
    fail "the steered replay did not end on the recorded frame"
  [ "$(cat "$work/qor_save.txt")" = "$saved" ] || fail "the steered replay changed the save"
  [ "$(ls "$work"/screenshots | wc -l)" -eq $((shots + 1)) ] ||
    fail "F12 during a paused replay wrote no screenshot"
}

# A recording cut in the middle of its check (a kill, a full disk) plays up to its last whole
# line, and says that it left a line out and had nothing to check.
playACutRecording() {
  local cut=$work/cut.txt
  head -n -1 "$work/session.txt" >"$cut"
  printf 'expect-hash 01' >>"$cut"
  startGame --play "$cut" 2>"$work/cut.err"
  waitForExit
  grep -q "is cut short and left out" "$work/cut.err" || fail "no word of the cut line: $(cat "$work/cut.err")"
  grep -q "checked nothing" "$work/cut.err" || fail "no word of the missing check: $(cat "$work/cut.err")"
}

# A recording names the version that made it on its second line; its own version's plays without
# a word, and one made by another version, or by one from before recordings named theirs, says so
# in one line before it plays, and still plays to the recorded frame.
playAnotherVersionsRecording() {
  local version
  version=$("$work/qor" --version | cut -d' ' -f2)
  [ "$(sed -n 2p "$work/session.txt")" = "version $version" ] ||
    fail "the recording's second line is not 'version $version': $(sed -n 2p "$work/session.txt")"
  sed '2s/.*/version 2.9.1+0000000000/' "$work/session.txt" >"$work/other.txt"
  sed '2d' "$work/session.txt" >"$work/older.txt"
  local entry file said
  for entry in "session.txt|" "other.txt|made by version 2.9.1+0000000000, this is $version" \
    "older.txt|made by a version from before recordings named theirs, this is $version"; do
    IFS='|' read -r file said <<<"$entry"
    startGame --play "$work/$file" 2>"$work/version.err"
    waitForExit
    grep -q "the frame is the recorded one" "$work/qor.out" || fail "$file did not play to its frame"
    local notes
    notes=$(grep -c "the recording was made" "$work/version.err" || true)
    if [ -z "$said" ]; then
      [ "$notes" -eq 0 ] ||
        fail "$file, of this version, was said to be another's: $(cat "$work/version.err")"
    elif [ "$notes" -ne 1 ] || ! grep -qF "$said" "$work/version.err"; then
      fail "$file: the replay said: $(cat "$work/version.err")"
    fi
  done
}

# Closing the window (SIGTERM as the close box, or a closed terminal's SIGHUP) while a recording
# plays stops the replay: it says so, with its own exit code, and claims no divergence.
stopAReplay() {
  local signal
  for signal in TERM HUP; do
    startGame --play "$work/session.txt" 2>"$work/stopped.err"
    kill -"$signal" "$gamePid"
    waitForExit 4
    grep -q "stopped before the recording's end" "$work/stopped.err" ||
      fail "SIG$signal: the stopped replay said: $(cat "$work/stopped.err")"
  done
}

# SIGTERM ends the game as the close box does, and SIGHUP (the terminal closed) as SIGTERM: the
# recording is completed and replays.
recordUntilTerminated() {
  local signal recording
  for signal in TERM HUP; do
    recording=$work/ended-by-$signal.txt
    startGame --record "$recording"
    waitForCanvasPixel 20 20 "$kTitleBackground"
    xdotool key space
    waitForCanvasPixel 300 20 "$kHudBar"
    kill -"$signal" "$gamePid"
    waitForExit
    tail -n 2 "$recording" | head -n 1 | grep -qx quit || fail "SIG$signal: no quit before the check"
    replaysHeadless "$recording"
  done
}

# A recording ended before its first frame (SIGTERM as the window appears) checks the first
# picture, which shows the save's sensitivity and knock-downs: it replays to the same picture.
recordNoFrameAtAll() {
  local recording=$work/no-frame.txt attempt
  for attempt in 1 2 3; do
    printf '3 150\n' >"$work/qor_save.txt"
    startGame --record "$recording"
    kill -TERM "$gamePid"
    waitForExit
    grep -q '^frame ' "$recording" || break
  done
  grep -q '^frame ' "$recording" && fail "every recording had a frame before SIGTERM"
  grep -qx 'set sens 1.5' "$recording" || fail "the recording did not start from the save"
  replaysHeadless "$recording"
  rm -f "$recording" "$work/qor_save.txt"
}

# Files on the command line that cannot be played or recorded are refused with exit code 1 and a
# reason before any window opens (a case let through would open the window and time out); an
# empty name is a mistake in the options (2). The save is left alone.
refuseBadFiles() {
  local crafted=$work/crafted.txt code errors
  mkfifo "$work/fifo"
  mkdir -p "$work/folder"
  printf '# QOR III recording\nset fullscreen 1\nset savedWindowRect.right 100000\nkey f11\n' >"$crafted"
  printf '2 70\n' >"$work/qor_save.txt"
  local -a cases=(
    "2|takes a FILE name, not an empty one|--play|"
    "2|takes a FILE name, not an empty one|--record|"
    "1|cannot be opened|--play|$work/missing.txt"
    "1|is not a regular file|--play|$work/folder"
    "1|is not a regular file|--play|$work/fifo"
    "1|is not a regular file|--play|/dev/zero"
    "1|line 2: a recording sets only knockdowns and sens|--play|$crafted"
    "1|is not a regular file|--record|/dev/full"
    "1|is not a regular file|--record|$work/fifo"
    "1|would be the save file|--record|$work/qor_save.txt"
    "1|cannot write the recording|--record|$work/missing/session.txt"
  )
  local entry expected said option file
  for entry in "${cases[@]}"; do
    IFS='|' read -r expected said option file <<<"$entry"
    code=0
    errors=$(timeout "$kWait" "$work/qor" "$option" "$file" 2>&1 >/dev/null) || code=$?
    [ "$code" -eq "$expected" ] || fail "qor $option '$file' ended with $code, expected $expected"
    grep -qF -- "$said" <<<"$errors" || fail "qor $option '$file' said: $errors"
  done
  expectSave "2 70"
  rm -rf "$work/fifo" "$work/folder" "$crafted" "$work/qor_save.txt"
}

# With no display at all the game does not start: exit code 1, the reason on stderr, no save.
refuseToStartWithoutADisplay() {
  local code=0 errors
  errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout "$kWait" "$work/qor" 2>&1 >/dev/null) || code=$?
  [ "$code" -eq 1 ] || fail "with no display the game ended with exit code $code"
  [ -n "$(tail -n 1 <<<"$errors")" ] || fail "with no display the game gave no reason"
  [ ! -e "$work/qor_save.txt" ] || fail "with no display the game wrote a save file"
}

# The command line needs no display: help names what a player has to watch a recording, help
# and version that cannot be written fail, and a word the game does not know is echoed cut.
answerTheCommandLine() {
  local option code errors
  for option in --help --version; do
    code=0
    "$work/qor" "$option" >/dev/full 2>/dev/null || code=$?
    [ "$code" -eq 1 ] || fail "qor $option >/dev/full ended with $code"
  done
  "$work/qor" --help | grep -q "qor --play FILE" || fail "--help does not name qor --play FILE"
  code=0
  errors=$("$work/qor" "--$(head -c 100000 /dev/zero | tr '\0' x)" 2>&1 >/dev/null) || code=$?
  [ "$code" -eq 2 ] || fail "an unknown long option ended with $code"
  [ "$(head -n 1 <<<"$errors" | wc -c)" -lt 100 ] || fail "an unknown long option was echoed whole"
}

insideXServer() {
  work=$1
  headless=$2
  xServerStarted
  trap 'if [ -n "${gamePid:-}" ]; then kill "$gamePid" 2>/dev/null || true; fi' EXIT
  playLevel1AndQuit
  changeSensitivityAndQuit
  rm -f "$work/qor_save.txt"
  setOptionsAndFindThemAgain
  rebindAKeyAndFindItAgain
  hearTheShot
  playWithSoundOff
  playWithoutAnAudioDriver
  refuseBadFiles
  recordPlayAndReplay
  steerAReplay
  playACutRecording
  playAnotherVersionsRecording
  stopAReplay
  recordUntilTerminated
  recordNoFrameAtAll
  echo "window end-to-end: passed"
}

main() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # Copies, so that the save files they write beside themselves stay out of the build tree.
  cp "$1" "$work/qor"
  mkdir "$work/driver"
  cp "$2" "$work/driver/qor-headless"
  # The D-Bus library, loaded by SDL, keeps an allocation until the process ends.
  export LSAN_OPTIONS="suppressions=$(dirname "$0")/window_e2e_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  refuseToStartWithoutADisplay
  answerTheCommandLine
  requireTools xvfb-run Xvfb xdotool xprop
  runInsideVirtualXServer 1280x800 "$work" "$work/driver/qor-headless"
}

if [ "${1:-}" = --inside ]; then
  insideXServer "$2" "$3"
else
  main "$@"
fi
