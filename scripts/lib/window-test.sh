# The pieces every end-to-end test of the real window shares: the run inside a virtual X server
# of its own, the pixels of the game's canvas on that server's screen, and the game's end. Sourced
# by the tests, which provide fail, kWait (the seconds any one step may take), work (their
# scratch folder), gamePid (the game started) and windowX, windowY (where its canvas is on the
# screen).
source "$(dirname "${BASH_SOURCE[0]}")/screen-pixel.sh"

# requireTools TOOL... skips the test (exit 77) unless every tool is installed.
requireTools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
  done
}

# runInsideVirtualXServer SIZE ARG... runs the calling script again, as `bash SCRIPT --inside
# ARG...`, in a virtual X server of SIZE (WIDTHxHEIGHT) that keeps its screen in the file
# $work/fb/Xvfb_screen0, and exits with the inner run's code: 77 (skipped) when no X server could
# start, which the inner run, once started, says by calling xServerStarted.
runInsideVirtualXServer() {
  local size=$1 code=0
  shift
  mkdir -p "$work/fb"
  # -noreset: the server resets itself when its last client leaves, as each game does, and a
  # game started during the reset finds no display.
  xvfb-run -a -s "-screen 0 ${size}x24 -noreset -fbdir $work/fb" \
    bash "$0" --inside "$@" || code=$?
  if [ ! -e "$work/x-server-started" ]; then
    echo "SKIP: no X server could be started (xvfb-run exit code $code)" >&2
    exit 77
  fi
  exit "$code"
}

xServerStarted() {
  frameBuffer=$work/fb/Xvfb_screen0
  touch "$work/x-server-started"
}

# waitForCanvasPixel [not] X Y "R G B" waits until the canvas pixel (X, Y) shows the colour (or,
# with not, stops showing it); fails when kWait seconds pass first.
waitForCanvasPixel() {
  local negate="" seen deadline=$((SECONDS + kWait))
  if [ "$1" = not ]; then negate=1; shift; fi
  while :; do
    seen=$(screenPixel "$frameBuffer" $(($1 + windowX)) $(($2 + windowY)))
    if { [ -z "$negate" ] && [ "$seen" = "$3" ]; } || { [ -n "$negate" ] && [ "$seen" != "$3" ]; }; then
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.02
  done
  fail "canvas pixel ($1, $2) is ($seen), expected ${negate:+not }($3)"
}

# waitForExit [CODE] waits until the game has ended with the exit code CODE (0 when absent);
# fails when it has not within kWait seconds, or ended otherwise (with what it said on
# $work/qor.out).
waitForExit() {
  local code=0 expected=${1:-0} deadline=$((SECONDS + kWait))
  while kill -0 "$gamePid" 2>/dev/null && [ "$SECONDS" -le "$deadline" ]; do sleep 0.01; done
  kill -0 "$gamePid" 2>/dev/null && fail "the game did not end"
  wait "$gamePid" || code=$?
  gamePid=""
  [ "$code" -eq "$expected" ] ||
    fail "the game ended with exit code $code, expected $expected: $(cat "$work/qor.out" 2>/dev/null)"
}
