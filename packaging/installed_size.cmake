# apology_installed_size(TREE): sets Installed-Size in the control file of the unpacked package
# TREE as dpkg-gencontrol counts it, from the files' sizes: KiB rounded up for each file or link
# (a hard link's once), 1 for each folder or other entry. CPack's adds up what the folders take on
# the build's filesystem, 1398 on ext4 and 1284 on tmpfs for the same files.
function(apology_installed_size tree)
  execute_process(
    COMMAND find ${tree} -path ${tree}/DEBIAN -prune -o -printf "%y %s %D:%i %n\\n"
    COMMAND awk "$1 == \"f\" || $1 == \"l\" { if (!seen[$3]) size += int(($2 + 1023) / 1024);
                                             if ($4 > 1) seen[$3] = 1; next }
                 { size += 1 } END { print size }"
    OUTPUT_VARIABLE size OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control text)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n" text "${text}")
  file(WRITE ${tree}/DEBIAN/control "${text}")
endfunction()
