# Run by CPack once the packages are final, before it copies them out of its own folder (the last
# of CPACK_POST_BUILD_SCRIPTS): SHA256SUMS in the folder they go to, signed into SHA256SUMS.asc
# where APOLOGY_GPG_KEY names the builder's gpg key.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/sha256sums ${CPACK_PACKAGE_DIRECTORY}
                        ${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/sign-sums ${CPACK_PACKAGE_DIRECTORY}
                COMMAND_ERROR_IS_FATAL ANY)
