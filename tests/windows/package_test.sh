#!/usr/bin/env bash
# The Windows zip: it holds qor.exe, FONT-LICENSE.txt and README.txt and nothing else; the two
# texts end their lines in CR LF; README.txt says to extract first, what SmartScreen asks, and
# the keys in Chinese and English, and the language switch (L, --lang en); qor.exe is the built
# one, stripped, carries its resources (an icon at every size Windows draws, version information
# naming its owner, the manifest with per-monitor DPI awareness, v2 and the older fallback) and
# imports no DLL but Windows' own, so nothing else need be installed.
# Usage: package_test.sh ZIP BUILT_QOR_EXE. Exit 0 passed, 1 failed.
set -euo pipefail

# The system DLLs of every Windows 10 and 11 (all in System32); a DLL of a library or of the
# compiler's run-times (SDL2.dll, zlib1.dll, libstdc++-6.dll, libwinpthread-1.dll, ...) is not
# among them.
kSystemDlls=(advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
  setupapi.dll shell32.dll user32.dll version.dll winmm.dll)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

zip=$1
built=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 -m zipfile -e "$zip" "$work"
listed=$(cd "$work" && find . -type f | sed 's#^\./##' | sort | tr '\n' ' ')
[ "$listed" = "FONT-LICENSE.txt README.txt qor.exe " ] || fail "the zip holds: $listed"
cmp -s "$work/qor.exe" "$built" || fail "the zip's qor.exe is not the one built"

for text in FONT-LICENSE.txt README.txt; do
  [ -s "$work/$text" ] || fail "$text is empty"
  lines=$(wc -l <"$work/$text")
  [ "$(grep -c $'\r$' "$work/$text")" -eq "$lines" ] || fail "$text has lines without CR LF"
done
grep -q "SIL Open Font License" "$work/FONT-LICENSE.txt" || fail "FONT-LICENSE.txt names no licence"
for words in 先解压 "Extract first" SmartScreen 更多信息 仍要运行 "More info" "Run anyway" \
  "空格        开始游戏" "Space       start a run" "Esc         保存并退出" "Esc         save and quit" \
  "L           在标题画面或设置中切换中文 / English" "L           Chinese / English" \
  "qor.exe --lang en"; do
  grep -qF "$words" "$work/README.txt" || fail "README.txt does not say \"$words\""
done

facts=$(python3 "$(dirname "$0")/pe_facts.py" "$work/qor.exe")
grep -qx 'symbols 0' <<<"$facts" || fail "qor.exe is not stripped: $(grep '^symbols' <<<"$facts")"
if grep -q '^section \.debug' <<<"$facts"; then fail "qor.exe has debug sections"; fi
icons=$(sed -n 's/^icon //p' <<<"$facts" | sort -n | tr '\n' ' ')
[ "$icons" = "16 24 32 48 64 128 256 " ] || fail "qor.exe's icon holds the sizes $icons"
grep -qx 'version CompanyName=QOR III project' <<<"$facts" || fail "no company in the version"
grep -q '^manifest .*<dpiAware [^>]*>true/pm</dpiAware>' <<<"$facts" ||
  fail "the manifest lacks the DPI awareness of older Windows (dpiAware true/pm)"
grep -q '^manifest .*<dpiAwareness [^>]*>PerMonitorV2[,<]' <<<"$facts" ||
  fail "the manifest declares no per-monitor DPI awareness, v2"
grep -q '^version LegalCopyright=Copyright (C) 20[0-9][0-9] the QOR III project$' <<<"$facts" ||
  fail "no copyright in the version"
# The version the build worked out, as qor.exe --version prints it.
built_version=$(cat "$(dirname "$built")/generated/version.txt")
for key in FileVersion ProductVersion; do
  grep -qxF "version $key=$built_version" <<<"$facts" ||
    fail "the $key is not $built_version: $(grep "^version $key" <<<"$facts")"
done
# As numbers: 3.0.N.0, N the count of commits.
numbers="$(sed 's/^\([0-9]*\)\.\([0-9]*\)\.\([0-9]*\)+.*/\1.\2.\3.0/' <<<"$built_version")"
grep -qxF "fixedversion $numbers $numbers" <<<"$facts" ||
  fail "the numeric versions are not $numbers: $(grep '^fixedversion' <<<"$facts")"

x86_64-w64-mingw32-objdump -h "$work/qor.exe" | grep -q ' \.rsrc ' || fail "qor.exe has no resources"
imports=$(x86_64-w64-mingw32-objdump -p "$work/qor.exe" | sed -n 's/^\tDLL Name: //p' |
  tr 'A-Z' 'a-z')
[ -n "$imports" ] || fail "no imports were read from qor.exe"
for dll in $imports; do
  [[ " ${kSystemDlls[*]} " == *" $dll "* ]] || fail "qor.exe needs $dll, which Windows does not ship"
done
echo "windows package: stripped, icon sizes $icons, per-monitor DPI aware, $(echo $imports | wc -w) system DLLs imported," \
  "nothing else; the zip holds $listed"
