# Run by CPack over the staged install before it packs (CPACK_PRE_BUILD_SCRIPTS): the program's
# own files, by name and in order, for the installer script, which checks that each is free and
# removes each, and no other file of the folder: one "!insertmacro ${MACRO} NAME" line a file;
# and the uninstaller's lines that remove the folders among them, deepest first. CPack's own
# follow the order the filesystem lists a folder in (ext4's is not tmpfs's), and so would the
# installer's bytes.
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT names)
set(CPACK_APOLOGY_PROGRAM_FILES "")
foreach(name IN LISTS names)
  string(REPLACE "/" "\\" name "${name}")
  string(APPEND CPACK_APOLOGY_PROGRAM_FILES "  !insertmacro \${MACRO} \"${name}\"\n")
endforeach()

file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
if(names)
  list(REMOVE_ITEM folders ${names})
endif()
list(SORT folders ORDER DESCENDING) # a folder sorts before what it holds
set(CPACK_APOLOGY_PROGRAM_FOLDERS "")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" folder "${folder}")
  string(APPEND CPACK_APOLOGY_PROGRAM_FOLDERS "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
