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
