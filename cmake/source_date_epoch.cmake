# The one time every release file is stamped with, so that the same commit builds the same bytes
# anywhere at any time: SOURCE_DATE_EPOCH where the builder sets it, else the last commit's time,
# else (a tarball, no git) noon UTC of the release date.
function(apology_source_date_epoch out)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch STREQUAL "" AND NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not '${epoch}'")
  endif()
  find_package(Git QUIET)
  if(epoch STREQUAL "" AND GIT_FOUND)
    # Only this source's own repository: a tarball unpacked inside another one is a tarball.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE top
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    file(REAL_PATH ${PROJECT_SOURCE_DIR} source)
    if(status EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE epoch
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(epoch STREQUAL "")
    execute_process(COMMAND date -u -d "${APOLOGY_RELEASE_DATE} 12:00" +%s OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
