# Run by CPack after it packed the .deb (CPACK_POST_BUILD_SCRIPTS): the package is packed again by
# dpkg-deb, which CPack's own packing is not: its ar members, tars and gzip headers carry the
# packing time. dpkg-deb sorts the entries, makes root their owner and stamps the time of
# SOURCE_DATE_EPOCH, the files' contents and metadata untouched. The control file gains the
# field CPack cannot write, Static-Built-Using, and an Installed-Size that is the same on any
# filesystem.
include(${CMAKE_CURRENT_LIST_DIR}/static_built_using.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/installed_size.cmake)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${deb}.unpacked)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  apology_static_built_using(${tree}/DEBIAN/control)
  apology_installed_size(${tree})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CPACK_APOLOGY_SOURCE_DATE_EPOCH}
            dpkg-deb --root-owner-group -Zgzip --build ${tree} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  # Readable by all whatever the builder's umask, as the files in it are.
  execute_process(COMMAND chmod u+rw,go=r ${deb} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
