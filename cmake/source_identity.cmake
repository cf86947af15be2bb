# Which source a build is of: its commit, and the one time every release file is stamped with, so
# that the same commit builds the same bytes anywhere at any time. A git checkout of this source
# says both itself; a tarball made by git archive has them in cmake/archived_commit.txt
# (export-subst in .gitattributes); a builder may name the commit (APOLOGY_SOURCE_COMMIT) of a copy
# that says neither, and the time (SOURCE_DATE_EPOCH) of any.

set(APOLOGY_SOURCE_COMMIT "" CACHE STRING
    "The commit a copy of the source that names none is of (12 hex digits, -dirty for a changed tree); a checkout or a git archive tarball names its own")

# The commit's id is cut to a fixed length, so that every clone and tarball names it alike.
set(apology_commit_length 12)

# apology_source_identity(COMMIT_OUT EPOCH_OUT): COMMIT_OUT is the commit's short id, with
# "-dirty" where the checkout has changes; where the source names none, APOLOGY_SOURCE_COMMIT
# (kept in the cache, it never hides a checkout's own), or empty; EPOCH_OUT is
# SOURCE_DATE_EPOCH where the builder sets it, else the commit's time, else noon UTC of the
# release date.
function(apology_source_identity commit_out epoch_out)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch STREQUAL "" AND NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not '${epoch}'")
  endif()
  set(commit "${APOLOGY_SOURCE_COMMIT}")
  string(REGEX REPLACE "-dirty$" "" id "${commit}")
  string(LENGTH "${id}" length)
  if(NOT commit STREQUAL "" AND NOT (id MATCHES "^[0-9a-f]+$" AND length EQUAL apology_commit_length))
    message(FATAL_ERROR "APOLOGY_SOURCE_COMMIT must be a commit's first ${apology_commit_length} hex digits, with -dirty or not, not '${commit}'")
  endif()

  set(full "")
  set(dirty "")
  set(time "")
  set(refusal "git is not installed")
  find_package(Git QUIET)
  if(GIT_FOUND)
    # Only this source's own repository: a tarball unpacked inside another one is a tarball.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE top
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE refusal RESULT_VARIABLE status)
    file(REAL_PATH ${PROJECT_SOURCE_DIR} source)
    if(status EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%H%n%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE head
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      string(REPLACE "\n" ";" head "${head}")
      list(LENGTH head fields)
      if(fields EQUAL 2)
        list(GET head 0 full)
        list(GET head 1 time)
      endif()
      # Changes to the files git tracks, as git describe --dirty counts them; without optional
      # locks, so that a build never holds up the builder's own git commands.
      execute_process(COMMAND ${GIT_EXECUTABLE} --no-optional-locks status --porcelain
                              --untracked-files=no
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE changes ERROR_QUIET)
      if(NOT changes STREQUAL "")
        set(dirty "-dirty")
      endif()
      # A commit, a checkout or an add configures again at the next build, so that the build
      # names the commit it is of (make configures at every run anyway).
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path logs/HEAD --git-path index
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE states
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      string(REPLACE "\n" ";" states "${states}")
      foreach(state IN LISTS states)
        get_filename_component(state "${state}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
        if(EXISTS "${state}")
          set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                                       "${state}")
        endif()
      endforeach()
    endif()
  endif()
  if(full STREQUAL "" AND commit STREQUAL "" AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    # A checkout git will not read (another user's, as in a container) would name no commit and
    # take another time, unsaid.
    string(REGEX REPLACE "\n.*" "" refusal "${refusal}")
    if(refusal STREQUAL "")
      set(refusal "it has no commit")
    endif()
    message(WARNING "This checkout's commit cannot be read (${refusal}): the build names no "
                    "commit and stamps its files with the release date, not the commit's "
                    "time. Build as the checkout's owner, or set APOLOGY_SOURCE_COMMIT and "
                    "SOURCE_DATE_EPOCH.")
  endif()
  if(full STREQUAL "")
    # git archive's substitution; unsubstituted, the line matches nothing.
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/archived_commit.txt archived
         REGEX "^[0-9a-f]+ [0-9]+$" LIMIT_COUNT 1)
    if(archived MATCHES "^([0-9a-f]+) ([0-9]+)$")
      set(full ${CMAKE_MATCH_1})
      set(time ${CMAKE_MATCH_2})
    endif()
  endif()

  if(NOT full STREQUAL "")
    string(SUBSTRING ${full} 0 ${apology_commit_length} commit)
    string(APPEND commit "${dirty}")
  endif()
  if(epoch STREQUAL "")
    set(epoch "${time}")
  endif()
  if(epoch STREQUAL "")
    execute_process(COMMAND date -u -d "${APOLOGY_RELEASE_DATE} 12:00" +%s OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(${commit_out} "${commit}" PARENT_SCOPE)
  set(${epoch_out} ${epoch} PARENT_SCOPE)
endfunction()
