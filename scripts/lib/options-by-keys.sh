# The player's options set as a player sets them, by keys on the game's own options screen, and
# looked for again: sourced by the window's end-to-end tests (natively and under Wine), which
# provide fail.

# The options chosen: each as the options file names it, the value chosen, and how far one arrow
# key moves it (a switch flips with one).
kChosenOptions=("volume 50 10" "aimToggle 1 1" "captions 1 1" "lessFlashing 1 1")
# And fire bound to F on the page of keys, the options screen's last row: its first key taken by
# Enter and then F, the second key and the controller's button left as they were.
kChosenBinding="bind fire F - A"

# The keys, as xdotool names them, that go from the title to the options screen, set the chosen
# options there and come back to the title by Esc. The rows are taken in the game's own order and
# from their values as they stand: a recording begins with every option, in the order of the
# table the options screen draws its rows from ($1, a recording of the game as it starts).
keysThatSetTheOptions() {
  local -a names values keys=(s o)
  local line name value step row target count cursor=0
  while read -r line; do
    read -r _ name value <<<"$line"
    names+=("$name")
    values+=("$value")
  done < <(tr -d '\r' <"$1" | grep '^option ')
  for line in "${kChosenOptions[@]}"; do
    read -r name value step <<<"$line"
    target=-1
    for row in "${!names[@]}"; do [ "${names[$row]}" = "$name" ] && target=$row; done
    [ "$target" -ge 0 ] || fail "the recording $1 names no option $name"
    while [ "$cursor" -lt "$target" ]; do keys+=(Down) cursor=$((cursor + 1)); done
    while [ "$cursor" -gt "$target" ]; do keys+=(Up) cursor=$((cursor - 1)); done
    count=$(((value - values[target]) / step))
    while [ "$count" -gt 0 ]; do keys+=(Right) count=$((count - 1)); done
    while [ "$count" -lt 0 ]; do keys+=(Left) count=$((count + 1)); done
  done
  # Up from the first row goes round to the last, the page of keys; Esc leaves it for the settings.
  while [ "$cursor" -ge 0 ]; do keys+=(Up) cursor=$((cursor - 1)); done
  keys+=(Return Return f Escape Escape)
  echo "${keys[@]}"
}

# True when the file $1 (an options file, or a recording with $2 = "option ") holds every chosen
# option with its chosen value, and the chosen binding.
holdsTheChosenOptions() {
  local line name value step
  for line in "${kChosenOptions[@]}"; do
    read -r name value step <<<"$line"
    tr -d '\r' <"$1" | grep -qx "${2:-}$name $value" || return 1
  done
  tr -d '\r' <"$1" | grep -qx "$kChosenBinding"
}
