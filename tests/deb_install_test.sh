#!/usr/bin/env bash
# The Debian package as a player meets it: lintian finds no error in it; apt-get installs it with
# its dependencies; a player who is not root starts the installed game under a virtual X server,
# quits it with Esc, and finds the save in their own data folder, which the next run loads; then
# apt-get remove takes every file of the package away again.
# Usage: deb_install_test.sh PATH_TO_DEB (as root). Exit 0 passed, 1 failed.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/find-window.sh"

kPlayer=qorplayer
kWait=10  # seconds any one step may take

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Inside the player's own X server: start the installed game, wait for its window, press Esc.
playAndQuit() {
  /usr/games/qor &
  local gamePid=$! window code=0
  window=$(findWindow '^QOR$' "$kWait") ||
    fail "the installed game's window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 10)) $((Y + 10))
  sleep 0.3
  xdotool key Escape
  for _ in $(seq $((kWait * 20))); do
    kill -0 "$gamePid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$gamePid" 2>/dev/null && { kill "$gamePid"; fail "the game did not end on Esc"; }
  wait "$gamePid" || code=$?
  [ "$code" -eq 0 ] || fail "the game ended with exit code $code"
}

# --version names the package's own version; --help prints the usage; a wrong option is refused
# with exit code 2 and says which.
checkCommandLine() {
  local version code=0 errors
  version=$(/usr/games/qor --version) || fail "qor --version failed"
  [ "$version" = "qor $(dpkg-query -W -f='${Version}' qor)" ] ||
    fail "qor --version says '$version', the package is $(dpkg-query -W -f='${Version}' qor)"
  /usr/games/qor --help | grep -q -- '--version' || fail "qor --help does not list --version"
  errors=$(/usr/games/qor --bogus 2>&1 >/dev/null) || code=$?
  [ "$code" -eq 2 ] || fail "an unknown option ended with exit code $code"
  grep -q "unknown option '--bogus'" <<<"$errors" || fail "an unknown option said '$errors'"
}

runAsPlayer() {
  runuser -u "$kPlayer" -- env -i HOME="$playerHome" PATH=/usr/bin:/bin \
    xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash "$0" --play
}

expectSave() {
  local line
  line=$(cat "$playerSave" 2>/dev/null) || fail "no save in $playerSave"
  [ "$line" = "$1" ] || fail "the save holds '$line', expected '$1'"
}

main() {
  local deb
  deb=$(realpath "$1")
  [ "$(id -u)" -eq 0 ] || fail "run as root: it installs the package and adds a player"

  local errors
  errors=$(lintian --fail-on none "$deb" | grep '^E: ' || true)
  [ -z "$errors" ] || fail "lintian reports errors:"$'\n'"$errors"

  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y "$deb" >/dev/null
  local files
  files=$(dpkg -L qor | while read -r path; do if [ -f "$path" ]; then echo "$path"; fi; done)
  [ -x /usr/games/qor ] || fail "the package installed no /usr/games/qor"
  checkCommandLine

  id "$kPlayer" >/dev/null 2>&1 || useradd --create-home "$kPlayer"
  playerHome=$(getent passwd "$kPlayer" | cut -d: -f6)
  playerSave=$playerHome/.local/share/qor/qor_save.txt
  rm -rf "$playerHome/.local/share/qor"

  runAsPlayer
  expectSave "0 60"
  # A count and sensitivity of an earlier run are loaded and saved back unchanged.
  printf '7 90\n' >"$playerSave"
  runAsPlayer
  expectSave "7 90"
  [ "$(stat -c %U "$playerSave")" = "$kPlayer" ] || fail "the save does not belong to the player"

  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y qor >/dev/null
  local left
  left=$(while read -r path; do if [ -e "$path" ]; then echo "$path"; fi; done <<<"$files")
  [ -z "$left" ] || fail "apt-get remove left files behind:"$'\n'"$left"
  [ -f "$playerSave" ] || fail "removing the package took the player's save"
  echo "Debian package: passed"
}

if [ "${1:-}" = --play ]; then
  playAndQuit
else
  main "$@"
fi
