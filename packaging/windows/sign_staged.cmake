# Run by CPack over the staged install before it packs (CPACK_PRE_BUILD_SCRIPTS), first, as the
# files' times are set after it: each program signed where the builder names a key
# (sign-exe), so that the zip and the installer hold the signed programs.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*.exe")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_APOLOGY_SIGN_EXE} ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
