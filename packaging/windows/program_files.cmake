# Run by CPack over the staged install before it packs (CPACK_PRE_BUILD_SCRIPTS): the program's
# own files, by name and in order, for the installer script, which checks that each is free and
# removes each, and no other file of the folder: one "!insertmacro ${MACRO} NAME" line a file.
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT names)
set(CPACK_APOLOGY_PROGRAM_FILES "")
foreach(name IN LISTS names)
  string(REPLACE "/" "\\" name "${name}")
  string(APPEND CPACK_APOLOGY_PROGRAM_FILES "  !insertmacro \${MACRO} \"${name}\"\n")
endforeach()
