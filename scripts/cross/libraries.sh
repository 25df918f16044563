# The one builder of libraries from Debian's own sources for the cross builds: the browser's
# (scripts/cross/web-libraries.sh) and Windows' (scripts/windows/libraries.sh). Source this file;
# it defines functions only. Each build is kept in the cache outside the clone (cross_cache_root),
# one folder per library, Debian version and recipe, and reused by later runs.
#
#   cross_libraries_begin TARGET [FOLDER]
#                                  takes the cache's lock: one builder at a time per cache; a
#                                  second run waits and then finds the builds done. TARGET names
#                                  the builds in the log; they are kept in the cache's FOLDER
#                                  (its top folder when none is given).
#   cross_toolchain_identity       the caller defines it: prints what identifies its compiler and
#                                  toolchain, so a change to either builds every library again
#   cross_wanted_version PACKAGE SOURCE
#                                  the Debian source version of the installed PACKAGE (what the
#                                  native build links), else the newest source the mirror lists
#   cross_library NAME WANTED UNPACK BUILD [OPTION...]
#                                  reuses NAME's build at version WANTED with this recipe, else
#                                  makes it: UNPACK WORK fills WORK/source and sets
#                                  $unpacked_version; BUILD SOURCE PREFIX STAGE OPTION... builds
#                                  and installs into STAGE/PREFIX (as DESTDIR does). A build of a
#                                  nearby version that stood in for WANTED is linked from WANTED's
#                                  key. Appends the prefix to $cross_prefixes (';'-separated).

cross_libraries_begin() {
  cross_target="$1"
  cross_cache="$(cross_cache_root)${2:+/$2}"
  cross_prefixes=""
  mkdir -p "$cross_cache"
  exec 9>"$cross_cache/.lock"
  flock 9
}

cross_log() { echo "$cross_target libraries: $*" >&2; }

cross_wanted_version() {
  local version
  version="$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true)"
  [ -n "$version" ] || version="$(debian_source_versions "$2" | head -1)"
  [ -n "$version" ] || { cross_log "$2: no installed version and no source listed"; return 1; }
  echo "$version"
}

# A version as a folder name: an epoch's ':' would split the search paths (PKG_CONFIG_LIBDIR)
# that name the folder.
cross_folder_word() { echo "${1//:/_}"; }

# A library is built again when the toolchain or its options change.
cross_recipe() {
  { cross_toolchain_identity; echo "$*"; } | sha256sum | cut -c1-12
}

cross_library() {
  local name="$1" wanted="$2" unpack="$3" build="$4"
  shift 4
  local recipe
  recipe="$(cross_recipe "$@")"
  local prefix="$cross_cache/$name-$(cross_folder_word "$wanted")-$recipe"
  if [ -d "$prefix" ]; then
    cross_log "$name $wanted: reusing $(readlink -f "$prefix")"
  else
    local started=$SECONDS work
    work="$(mktemp -d)"
    unpacked_version="$wanted"
    # A failed fetch or build ends the script (set -e), leaving only its scratch folder behind.
    "$unpack" "$work"
    local built="$cross_cache/$name-$(cross_folder_word "$unpacked_version")-$recipe"
    if [ ! -d "$built" ]; then
      cross_log "$name $unpacked_version: building into $built"
      "$build" "$work/source" "$built" "$work/stage" "$@"
      # Moved into place whole, so an interrupted build leaves no half-made prefix behind.
      mv "$work/stage$built" "$built"
      cross_log "$name $unpacked_version: built in $((SECONDS - started)) s"
    fi
    [ "$built" = "$prefix" ] || ln -sfn "$built" "$prefix"
    rm -rf "$work"
  fi
  cross_prefixes="${cross_prefixes:+$cross_prefixes;}$(readlink -f "$prefix")"
}
