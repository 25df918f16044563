#!/usr/bin/env bash
# The cross builds' choice of a Debian source version: whatever versions the machine's image came
# with, the nearest source the mirror serves is built, and a missing one is passed over.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../scripts/cross/debian-sources.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The mirror of each case: the versions apt lists, and those whose files are really there.
listed=()
downloadable=()
debian_source_versions() { printf '%s\n' "${listed[@]}"; }
cross_enable_debian_sources() { :; }
unpack_debian_source() {
  local version
  for version in "${downloadable[@]}"; do
    if [ "$version" = "$2" ]; then
      mkdir -p "$3" && echo "$2" >"$3/version"
      return 0
    fi
  done
  mkdir -p "$3/partial" # a failed fetch may leave a half-made folder behind
  return 1
}

u4=1.6.39-2+deb12u4 u5=1.6.39-2+deb12u5 u6=1.6.39-2+deb12u6
# name | installed (wanted) | listed | downloadable | expected choice ("none": fails) | fallback logged
cases=(
  "installed older than all|$u4|$u6 $u5|$u6 $u5|$u5|yes"
  "installed newer than all|1.6.40-1|$u6 $u5 $u4|$u6 $u5 $u4|$u6|yes"
  "installed in between|$u5|$u6 $u4|$u6 $u4|$u6|yes"
  "installed on the mirror|$u5|$u6 $u5 $u4|$u6 $u5 $u4|$u5|no"
  "security source missing|$u6|$u6 $u5|$u5|$u5|yes"
  "nearest missing, next taken|$u4|$u6 $u5|$u6|$u6|yes"
  "epoch beats the upstream number|1:2.0-1|1:2.0-2 3.0-1|1:2.0-2 3.0-1|1:2.0-2|yes"
  "nothing downloads|$u4|$u6 $u5||none|no"
  "nothing listed|$u4|||none|no"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name wanted listed_words downloadable_words expected logged <<<"$row"
  read -r -a listed <<<"$listed_words"
  read -r -a downloadable <<<"$downloadable_words"
  work="$(mktemp -d)"
  unpacked_version=""
  if unpack_nearest_source libpng1.6 "$wanted" "$work/source" 2>"$work/log"; then
    chosen="$(cat "$work/source/version")"
    [ "$chosen" = "$unpacked_version" ] || fail "$name: unpacked $chosen but says $unpacked_version"
    [ -z "$(ls "$work/source" | grep -v '^version$')" ] || fail "$name: a failed attempt left files"
  else
    chosen=none
  fi
  [ "$chosen" = "$expected" ] || fail "$name: chose $chosen, expected $expected"
  if [ "$logged" = yes ]; then
    grep -q "using the nearest, $expected" "$work/log" || fail "$name: no line says $expected stands in"
  elif [ "$expected" = none ]; then
    grep -q "no source near $wanted" "$work/log" || fail "$name: the failure is not said"
  else
    [ ! -s "$work/log" ] || fail "$name: logged $(cat "$work/log")"
  fi
  rm -rf "$work"
done

# The order itself: the wanted version, then outwards, the newer first at equal distance.
order="$(nearest_source_versions 2.0 1.0 3.0 2.0 1.5 2.5 | tr '\n' ' ')"
[ "$order" = "2.0 2.5 1.5 3.0 1.0 " ] || fail "order around 2.0: $order"

[ "$failures" -eq 0 ] && echo "debian source choice: ${#cases[@]} cases pass"
exit $((failures > 0))
