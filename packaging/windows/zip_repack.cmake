# Run by CPack after it packed the portable zip (CPACK_POST_BUILD_SCRIPTS): the zip is written
# again from the same staged folder by zip -X, in name order, each entry with the staged file's
# time and mode alone. CPack's own zip keeps each file's access and change times and its owner.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
get_filename_component(parent ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
file(GLOB_RECURSE entries RELATIVE ${parent} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT entries)
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE ${zip})
  # zip writes local times: UTC keeps the entries' times the same in every time zone.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -D -9 ${zip} ${entries}
                  WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
