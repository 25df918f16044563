# A virtual X server of its own for a measurement script, on the first free display from 140 on,
# so that it meets no other. Sourced; the caller stops it (stopVirtualXServer) on exit.
# startVirtualXServer WIDTHxHEIGHT sets DISPLAY and xvfbPid, or fails with a message.

xvfbPid=""

stopVirtualXServer() {
  if [ -n "$xvfbPid" ]; then kill "$xvfbPid" 2>/dev/null || true; wait "$xvfbPid" 2>/dev/null || true; fi
  xvfbPid=""
}

startVirtualXServer() {
  stopVirtualXServer
  local display
  for display in $(seq 140 199); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
    # -noreset: the server would reset itself each time its last client leaves, and a program
    # started during the reset would find no display.
    Xvfb ":$display" -screen 0 "${1}x24" -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfbPid=$!
    export DISPLAY=":$display"
    for _ in $(seq 100); do
      xdpyinfo >/dev/null 2>&1 && return 0
      kill -0 "$xvfbPid" 2>/dev/null || break
      sleep 0.05
    done
    stopVirtualXServer
  done
  echo "no virtual X server could start" >&2
  exit 1
}
