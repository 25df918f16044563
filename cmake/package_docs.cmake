# The manual page, the changelog and the AppStream metadata with the version the build wrote:
#   cmake -DVERSION_FILE=... -DSOURCE=... -DOUTPUT=... -P cmake/package_docs.cmake
file(STRINGS ${VERSION_FILE} QOR_VERSION LIMIT_COUNT 1)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
