# Sourced by the release builds: SOURCE_DATE_EPOCH, the time every dated thing of a release is
# given (archive members, the package's files), is the commit's own time, so two builds of one
# commit, whenever they run, date everything alike. One already set (by a caller that knows
# better) is kept; without git (a source archive) the newest file of the source stands in.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$(dirname "${BASH_SOURCE[0]}")/../.." log -1 --format=%ct 2>/dev/null ||
    find "$(dirname "${BASH_SOURCE[0]}")/../.." -path '*/build' -prune -o -type f -printf '%T@\n' |
    sort -n | tail -1 | cut -d. -f1)"
fi
export SOURCE_DATE_EPOCH
