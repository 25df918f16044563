#!/usr/bin/env bash
# Proves that a commit builds to the same bytes wherever and whenever it is built: the commit is
# cloned into temporary folders whose paths differ in length, each clone builds the release files
# from nothing (without ccache, so every byte is made by the compiler in that clone), and the files
# are compared byte for byte. Where they differ, diffoscope (installed then, from Debian) shows why.
#   bash scripts/check-reproducible.sh [--against-this-tree] [native|deb|windows|web...]
#     native   build/release/qor
#     deb      build/release/qor and build/deb/qor_*.deb (scripts/package-deb.sh)
#     windows  build/windows/qor.exe and the zip (scripts/build-windows.sh qor)
#     web      every file of build/web/ (scripts/build-web.sh)
# With no name, all four. --against-this-tree takes the files this tree has just built as the first
# build (the test command's stages, which have built them already), so only one clone is built;
# it needs a tree with no uncommitted change, else two clones are built as without it.
# The browser's and Windows' libraries are built once outside the clones and shared
# (scripts/cross/). Each flavour's wall time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
tree="$PWD"

kFlavours=(native deb windows web)
againstThisTree=false
if [ "${1:-}" = "--against-this-tree" ]; then
  againstThisTree=true
  shift
fi
flavours=("$@")
[ "${#flavours[@]}" -gt 0 ] || flavours=("${kFlavours[@]}")
for flavour in "${flavours[@]}"; do
  [[ " ${kFlavours[*]} " == *" $flavour "* ]] || {
    echo "usage: scripts/check-reproducible.sh [--against-this-tree] [${kFlavours[*]}...]" >&2
    exit 2
  }
done

commit="$(git rev-parse HEAD)"
if [ -n "$(git status --porcelain)" ]; then
  echo "check-reproducible: this tree has uncommitted changes; checking the commit ${commit:0:10}" \
    "in two clones" >&2
  againstThisTree=false
fi
. scripts/lib/source-date-epoch.sh

scratch="$(mktemp -d "${TMPDIR:-/tmp}/qor-reproducible.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# A clone of the commit at $1, sharing this repository's objects; git does not ask whose they are.
clone_commit() {
  git -c safe.directory='*' clone -q --shared --no-checkout "$tree" "$1"
  git -C "$1" -c advice.detachedHead=false checkout -q "$commit"
}

# The release files of one flavour, as paths inside a tree.
release_files() {
  case "$1" in
    native) echo build/release/qor ;;
    deb) echo build/release/qor build/deb/SHA256SUMS; (cd "$2" && ls build/deb/qor_*.deb) ;;
    windows) echo build/windows/qor.exe build/windows/qor-windows-x64.zip build/windows/SHA256SUMS ;;
    web) (cd "$2" && find build/web -type f | LC_ALL=C sort) ;;
  esac
}

# Builds one flavour's release files in the clone $1, without ccache, with nothing of this shell's
# compiler launchers.
build_flavour() {
  (
    cd "$1"
    unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
    export CCACHE_DISABLE=1
    case "$2" in
      native)
        cmake --preset release >/dev/null
        nice cmake --build --preset release -j "$(nproc)" --target qor
        ;;
      deb) nice bash scripts/package-deb.sh ;;
      windows) nice bash scripts/build-windows.sh qor ;;
      web) nice bash scripts/build-web.sh ;;
    esac
  ) >"$1.$2.log" 2>&1 || {
    tail -30 "$1.$2.log" >&2
    echo "check-reproducible: the $2 build failed in $1 (log above)" >&2
    exit 1
  }
}

# Shows why two files differ, with diffoscope (from Debian, installed only when needed).
explain_difference() {
  bash scripts/install-deps.sh reproducible >&2 || return 0
  diffoscope --text - "$1" "$2" 2>&1 | head -120 || true
}

# Every member of the package's file tree belongs to root and is dated at the commit's time.
check_package_members() {
  local deb members stray
  for deb in "$1"/build/deb/qor_*.deb; do
    members="$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time)"
    stray="$(grep -v " root/root .* $(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%F %T') " \
      <<<"$members" || true)"
    if [ -n "$stray" ]; then
      echo "check-reproducible: deb: members not root's or not dated at the commit's time:" >&2
      echo "$stray" >&2
      failed=1
    fi
  done
}

# Two folders' paths of different lengths, so a path that leaks in moves the bytes after it.
first="$scratch/a"
second="$scratch/second-clone-with-a-longer-path"
failed=0
for flavour in "${flavours[@]}"; do
  started=$SECONDS
  if $againstThisTree; then
    first="$tree"
  else
    [ -d "$first" ] || clone_commit "$first"
    build_flavour "$first" "$flavour"
  fi
  [ -d "$second" ] || clone_commit "$second"
  build_flavour "$second" "$flavour"
  files=($(release_files "$flavour" "$second"))
  [ "${#files[@]}" -gt 0 ] || { echo "check-reproducible: $flavour built no file" >&2; exit 1; }
  same=0
  for file in "${files[@]}"; do
    if [ ! -f "$first/$file" ]; then
      echo "check-reproducible: $flavour: $file is missing from the first build" >&2
      failed=1
    elif cmp -s "$first/$file" "$second/$file"; then
      same=$((same + 1))
    else
      echo "check-reproducible: $flavour: $file differs between two builds of ${commit:0:10}" >&2
      explain_difference "$first/$file" "$second/$file" >&2
      failed=1
    fi
  done
  [ "$flavour" != deb ] || check_package_members "$second"
  echo "check-reproducible: $flavour: $same of ${#files[@]} files the same, in $((SECONDS - started)) s"
done
[ "$failed" -eq 0 ] || exit 1
echo "check-reproducible: ${flavours[*]}: every release file of ${commit:0:10} built the same twice"
