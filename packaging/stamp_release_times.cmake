# Run by CPack over the staged install before it packs (CPACK_PRE_BUILD_SCRIPTS): every file and
# folder gets the release's one time, whatever the checkout, the build or the install gave it, so
# that no archive entry carries the time or place of this build.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND touch --no-dereference --date=@${CPACK_APOLOGY_SOURCE_DATE_EPOCH}
                        ${CPACK_TEMPORARY_DIRECTORY} ${staged} COMMAND_ERROR_IS_FATAL ANY)
