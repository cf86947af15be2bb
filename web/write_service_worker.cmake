# Writes OUTPUT, the service worker, from TEMPLATE: the cache it keeps the page's FILES in (names
# in SITE) is named by VERSION and a hash of their names and contents, so that any change to a
# file makes a new cache. Run at build time, once the files are there.
set(key_text "")
set(file_list "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND key_text "${file} ${hash}\n")
  string(APPEND file_list "'./${file}', ")
endforeach()
string(SHA256 key "${key_text}")
string(SUBSTRING "${key}" 0 16 key)
set(CACHE_KEY "${VERSION}-${key}")
# The page is asked for by its folder's address too.
set(FILE_LIST "'./', ${file_list}")
string(REGEX REPLACE ", $" "" FILE_LIST "${FILE_LIST}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
