#!/usr/bin/env bash
# The save and the screenshots survive a power cut: strace watches each rename that puts a file
# under its name, and the folder that holds the name must be synced after it, before the same
# thread's next rename and before the program ends.
# Usage: folder_sync_test.sh PATH_TO_QOR_HEADLESS PATH_TO_SCREENSHOT_FILE_TEST. Exit 0 passed,
# 1 failed, 77 skipped (no strace, or tracing is not allowed here).
set -euo pipefail

kSkip=77
headless=$1
screenshotTest=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v strace >/dev/null || { echo "SKIP: strace is not installed" >&2; exit $kSkip; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed" >&2; exit $kSkip; }
strace -o /dev/null true 2>/dev/null || { echo "SKIP: strace may not trace here" >&2; exit $kSkip; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The leak check cannot run under a tracer.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# Runs the command under strace and checks its log: at least $1 renames into the folder $2 (a
# path, or the last part of one), each followed by a sync of that folder by the same thread.
expectFolderSyncedAfterEachRename() {
  local renames=$1 folder=$2
  shift 2
  strace -f -y -e trace=openat,rename,renameat,renameat2,link,linkat,fsync,fdatasync \
    -o "$work/trace.txt" "$@" >"$work/out.txt" 2>&1 || true
  python3 - "$work/trace.txt" "$renames" "$folder" <<'EOF' || fail "$* (trace in $work/trace.txt)"
import os, re, sys

log, wanted, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
if os.path.isabs(folder):
    folder = os.path.realpath(folder)
moves = re.compile(r'^(\d+) +(?:rename|renameat2?|link|linkat)\(.*"([^"]+)"[^"]*\) = 0$')
syncs = re.compile(r'^(\d+) +f(?:data)?sync\(\d+<([^>]+)>\) = 0$')
waiting = {}  # thread -> the folder of its last rename, until it is synced
seen = 0
for line in open(log):
    line = line.rstrip("\n")
    move = moves.match(line)
    if move:
        thread, target = move.groups()
        place = os.path.realpath(os.path.dirname(target))
        if place != folder and not place.endswith("/" + folder):
            continue
        if thread in waiting:
            sys.exit(f"a second rename before the folder was synced: {line}")
        waiting[thread] = place
        seen += 1
        continue
    sync = syncs.match(line)
    if sync and waiting.get(sync.group(1)) == os.path.realpath(sync.group(2)):
        del waiting[sync.group(1)]
if waiting:
    sys.exit(f"the folder was not synced after the last rename of threads {sorted(waiting)}")
if seen < wanted:
    sys.exit(f"{seen} renames into {folder}, expected at least {wanted}")
EOF
}

# The driver saves at each M and at quit: three renames of the save.
mkdir "$work/saves"
printf 'savedir %s\nkey m\nkey m\nquit\n' "$work/saves" >"$work/script.txt"
expectFolderSyncedAfterEachRename 3 "$work/saves" "$headless" "$work/script.txt"
[ "$(cat "$work/saves/qor_save.txt")" = "0 60" ] || fail "the save holds $(cat "$work/saves/qor_save.txt")"

# Three screenshots within one clock tick, each moved to a free name of its own.
expectFolderSyncedAfterEachRename 3 screenshots \
  "$screenshotTest" --gtest_filter=ScreenshotFile.ShotsWithinOneClockTickNeverOverwriteEachOther
echo "folder synced after each rename: passed"
