# Read by cpack as it packs (CPACK_PROJECT_CONFIG_FILE): the package takes the version the build
# wrote, so it is the version the packed game prints.
file(STRINGS ${CPACK_QOR_VERSION_FILE} CPACK_PACKAGE_VERSION LIMIT_COUNT 1)
