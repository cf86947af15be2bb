# Run by CPack over the staged install before it packs (CPACK_PRE_BUILD_SCRIPTS): every file and
# folder gets the release's one time, whatever the checkout, the build or the install gave it,
# and the modes a umask of 022 gives (a file copied from the source keeps the checkout's), so
# that no archive entry carries the time or the user of this build.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND chmod u+rwX,go=rX ${CPACK_TEMPORARY_DIRECTORY} ${staged}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch --no-dereference --date=@${CPACK_APOLOGY_SOURCE_DATE_EPOCH}
                        ${CPACK_TEMPORARY_DIRECTORY} ${staged} COMMAND_ERROR_IS_FATAL ANY)
