# Finds a program's window under X and points at it. Sourced by the tests and measurement
# scripts that start the game or a yardstick program in a virtual X server.

# findWindow NAME_PATTERN SECONDS prints the id of the first visible window whose name matches,
# searching again until one appears; fails when none has within SECONDS. One failed search is no
# answer: xdotool stops with an X error when a window goes away while it reads it, and Wine makes
# and drops short-lived windows as it starts.
findWindow() {
  local deadline=$((SECONDS + $2)) window
  while :; do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# locateWindow NAME_PATTERN SECONDS finds the window as findWindow does and sets window (its id),
# windowX and windowY (its place on the screen), WIDTH and HEIGHT; fails when none has appeared.
locateWindow() {
  window=$(findWindow "$1" "$2") || return 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  windowX=$X windowY=$Y
}

# With no window manager the keyboard follows the pointer: pointed at the middle of the 960x600
# canvas, the game (or a yardstick program of its size) has the keys.
pointAtTheWindow() {
  xdotool mousemove $((windowX + 480)) $((windowY + 300))
}
