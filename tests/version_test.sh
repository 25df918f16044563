#!/usr/bin/env bash
# The version the build works out (cmake/version.cmake) over a table of source trees: a history
# and its commit, changes not committed, ignored files, a shallow clone and no git at all; and
# its files are left alone when nothing changed, so a build of the same commit recompiles nothing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/../cmake/version.cmake"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t

# Runs the script over the tree $1 into $work/out; prints the version text.
version_of() {
  rm -rf "$work/out"
  cmake -DSOURCE_DIR="$1" -DOUTPUT_DIR="$work/out" -DBASE_VERSION=3.0 -P "$script" >/dev/null ||
    { echo "cmake failed"; return; }
  cat "$work/out/version.txt"
}

repo="$work/repo"
git init -q "$repo"
printf 'build/\n' >"$repo/.gitignore"
for n in 1 2 3; do
  echo "$n" >"$repo/file"
  git -C "$repo" add -A && git -C "$repo" commit -qm "change $n"
done
commit="$(git -C "$repo" rev-parse --short=10 HEAD)"
git clone -q --depth 1 "file://$repo" "$work/shallow"
mkdir "$work/plain"
echo x >"$work/plain/file"

check() {  # name, tree, expected version
  local got
  got="$(version_of "$2")"
  [ "$got" = "$3" ] || fail "$1: got '$got', expected '$3'"
}

check "a clean history" "$repo" "3.0.3+$commit"
mkdir -p "$repo/build" && echo junk >"$repo/build/made"
check "an ignored build folder" "$repo" "3.0.3+$commit"
echo changed >"$repo/file"
check "a changed tracked file" "$repo" "3.0.3+$commit+dirty"
git -C "$repo" checkout -q -- file
echo new >"$repo/new.cpp"
check "a new file not ignored" "$repo" "3.0.3+$commit+dirty"
git -C "$repo" add new.cpp
check "a staged file" "$repo" "3.0.3+$commit+dirty"
git -C "$repo" rm -q --cached new.cpp && rm "$repo/new.cpp"
check "back to the commit" "$repo" "3.0.3+$commit"
check "a shallow clone, which cannot count" "$work/shallow" "3.0.0+$commit"
check "no git" "$work/plain" "3.0.0+unknown"

# The header carries the text and the numbers the Windows file version is made of.
version_of "$repo" >/dev/null
grep -qx "#define QOR_VERSION_TEXT \"3.0.3+$commit\"" "$work/out/version.h" ||
  fail "version.h lacks the text: $(cat "$work/out/version.h")"
grep -qx '#define QOR_VERSION_COMMITS 3' "$work/out/version.h" || fail "version.h lacks the count"
grep -qx '#define QOR_VERSION_MINOR 0' "$work/out/version.h" || fail "version.h lacks the minor"

# Unchanged text: the files keep their times; a new commit rewrites them.
touch -d '2000-01-01' "$work/out/version.h" "$work/out/version.txt"
cmake -DSOURCE_DIR="$repo" -DOUTPUT_DIR="$work/out" -DBASE_VERSION=3.0 -P "$script" >/dev/null
[ "$(stat -c %Y "$work/out/version.h")" = "$(date -d 2000-01-01 +%s)" ] ||
  fail "version.h was rewritten though the version is the same"
echo 4 >"$repo/file" && git -C "$repo" commit -qam "change 4"
cmake -DSOURCE_DIR="$repo" -DOUTPUT_DIR="$work/out" -DBASE_VERSION=3.0 -P "$script" >/dev/null
grep -q "3.0.4+" "$work/out/version.txt" || fail "a new commit did not rewrite version.txt"

[ "$failures" -eq 0 ] || exit 1
echo "version: every case passed"
