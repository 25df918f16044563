# Shared by the cross builds: Debian's own sources of a library, unpacked, and a cache outside
# the clone where the builds made from them are kept. Source this file; it defines functions only.
#
#   cross_cache_root              the cache folder: $QOR_CROSS_CACHE, else /var/cache/qor-cross
#                                 when writable, else ${XDG_CACHE_HOME:-~/.cache}/qor-cross
#   debian_source_versions PKG    the versions of source package PKG that apt knows, newest first
#   unpack_debian_source PKG VERSION DIR
#                                 fetches that source (adding deb-src entries for the machine's
#                                 own Debian mirrors, once) and unpacks it with Debian's patches
#                                 into DIR, which must not exist yet; fails when the mirror lacks it
#   nearest_source_versions WANTED VERSION...
#                                 the listed versions, nearest to WANTED first (see below)
#   unpack_nearest_source PKG WANTED DIR
#                                 unpacks the nearest source of PKG to WANTED that downloads,
#                                 says which in $unpacked_version, and logs a line when it is not
#                                 WANTED itself; fails when none downloads

cross_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

cross_cache_root() {
  if [ -n "${QOR_CROSS_CACHE:-}" ]; then
    echo "$QOR_CROSS_CACHE"
  elif mkdir -p /var/cache/qor-cross 2>/dev/null && [ -w /var/cache/qor-cross ]; then
    echo /var/cache/qor-cross
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/qor-cross"
  fi
}

# The deb-src entries copy the mirrors, suites and keys of the machine's own Debian entries, so
# the sources come from where the packages come from.
cross_enable_debian_sources() {
  local list=/etc/apt/sources.list.d/qor-deb-src.sources
  [ -f "$list" ] && return 0
  echo "debian-sources: adding deb-src entries for the machine's Debian mirrors" >&2
  local entries=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    entries="$(sed -n '/^Types:/s/.*/Types: deb-src/p; /^\(URIs\|Suites\|Components\|Signed-By\):/p; /^$/p' \
      /etc/apt/sources.list.d/debian.sources)"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list \
      | cross_sudo tee /etc/apt/sources.list.d/qor-deb-src.list >/dev/null
  fi
  printf '%s\n' "$entries" | cross_sudo tee "$list" >/dev/null
  cross_sudo apt-get -o DPkg::Lock::Timeout=600 update >&2
}

debian_source_versions() {
  cross_enable_debian_sources
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -u \
    | sort -r -t: -k1,1 --version-sort
}

unpack_debian_source() {
  local package="$1" version="$2" destination="$3" scratch status=0
  cross_enable_debian_sources
  scratch="$(mktemp -d)"
  if (cd "$scratch" && apt-get -o DPkg::Lock::Timeout=600 source --download-only \
    "$package=$version" >/dev/null 2>&1); then
    dpkg-source --no-check -x "$scratch"/*.dsc "$destination" >/dev/null || status=$?
  else
    status=1
  fi
  rm -rf "$scratch"
  return "$status"
}

# The machine's installed packages and the mirror's sources move independently: a fresh image may
# hold a version the mirror no longer serves (older) or does not serve yet (newer), and a listed
# security source may be missing from the mirror. So the wanted version comes first when listed,
# then the others by their distance from it in Debian's version order, the newer first at equal
# distance (the same upstream with later fixes).
nearest_source_versions() {
  local wanted="$1" version placed i
  shift
  local sorted=()
  for version in "$@"; do
    placed=()
    for i in "${sorted[@]}"; do
      if [ -n "$version" ] && dpkg --compare-versions "$version" lt "$i"; then
        placed+=("$version")
        version=""
      fi
      placed+=("$i")
    done
    [ -z "$version" ] || placed+=("$version")
    sorted=("${placed[@]}")
  done
  local newer=0 count="${#sorted[@]}"
  while [ "$newer" -lt "$count" ] && dpkg --compare-versions "${sorted[newer]}" lt "$wanted"; do
    newer=$((newer + 1))
  done
  local older=$((newer - 1))
  if [ "$newer" -lt "$count" ] && dpkg --compare-versions "${sorted[newer]}" eq "$wanted"; then
    echo "${sorted[newer]}"
    newer=$((newer + 1))
  fi
  while [ "$newer" -lt "$count" ] || [ "$older" -ge 0 ]; do
    if [ "$newer" -lt "$count" ]; then
      echo "${sorted[newer]}"
      newer=$((newer + 1))
    fi
    if [ "$older" -ge 0 ]; then
      echo "${sorted[older]}"
      older=$((older - 1))
    fi
  done
}

unpack_nearest_source() {
  local package="$1" wanted="$2" destination="$3" candidate
  # shellcheck disable=SC2046  # one version a word
  for candidate in $(nearest_source_versions "$wanted" $(debian_source_versions "$package")); do
    if unpack_debian_source "$package" "$candidate" "$destination"; then
      unpacked_version="$candidate"
      [ "$candidate" = "$wanted" ] ||
        echo "debian-sources: $package: no source of $wanted on the mirror; using the nearest, $candidate" >&2
      return 0
    fi
    rm -rf "$destination"
  done
  echo "debian-sources: $package: no source near $wanted could be downloaded" >&2
  return 1
}
