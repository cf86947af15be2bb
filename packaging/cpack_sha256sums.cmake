# Run by CPack once the packages are final, before it copies them out of its own folder (the last
# of CPACK_POST_BUILD_SCRIPTS): SHA256SUMS in the folder they go to.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/sha256sums ${CPACK_PACKAGE_DIRECTORY}
                        ${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)
