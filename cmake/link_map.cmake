# apology_link_map(TARGET): the linker writes TARGET's map beside it, as TARGET_FILE.map: what it
# took from which archive. The Windows release's notices are checked against the Windows maps,
# and the .deb's Static-Built-Using is read off the Linux ones.
function(apology_link_map target)
  target_link_options(${target} PRIVATE "LINKER:-Map,$<TARGET_FILE:${target}>.map")
endfunction()
