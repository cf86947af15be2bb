# apology_static_built_using(CONTROL): adds Static-Built-Using to the package's control file: the
# Debian source packages, at their versions, of the archives the packaged programs took code
# from, as their link maps (CPACK_APOLOGY_LINK_MAPS, a list in a file) name them: libstdc++ and
# libgcc's unwinder, of gcc-12, in apology. The C run time's start-up objects, which every
# program links, are not counted, as Debian does not count them.
function(apology_static_built_using control)
  file(STRINGS ${CPACK_APOLOGY_LINK_MAPS} maps)
  if(NOT maps)
    return()
  endif()
  execute_process(COMMAND ${CPACK_APOLOGY_STATIC_PARTS} ${maps} OUTPUT_VARIABLE archives
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" archives "${archives}")
  string(REPLACE "\n" ";" archives "${archives}")
  set(sources)
  foreach(archive IN LISTS archives)
    execute_process(COMMAND dpkg-query --search ${archive} OUTPUT_VARIABLE owner
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Static-Built-Using: no Debian package holds ${archive}, which a packaged program is linked from")
    endif()
    # "libstdc++-12-dev:amd64: /usr/lib/...": the first package that holds it.
    string(REGEX REPLACE "[,:] .*" "" package "${owner}")
    execute_process(
      COMMAND dpkg-query --show "--showformat=\${source:Package} (= \${source:Version})" ${package}
      OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND sources "${source}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  list(JOIN sources ", " field)
  # Before the description, which ends the paragraph.
  file(READ ${control} text)
  string(REPLACE "\nDescription:" "\nStatic-Built-Using: ${field}\nDescription:" text "${text}")
  file(WRITE ${control} "${text}")
endfunction()
