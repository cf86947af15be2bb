# Writes OUTPUT, the service worker, from TEMPLATE: the page's FILES (names in SITE, separated by
# commas), each with the start of its SHA-256, which the worker checks them by, and the cache it
# keeps them in, named by VERSION and a hash of their names and contents, so that any change to a
# file makes a new cache. Run at build time, once the files are there.
string(REPLACE "," ";" FILES "${FILES}")
set(key_text "")
set(file_hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND key_text "${file} ${hash}\n")
  # 64 bits tell one release's file from another's.
  string(SUBSTRING "${hash}" 0 16 hash)
  string(APPEND file_hashes "'./${file}': '${hash}', ")
endforeach()
string(SHA256 key "${key_text}")
string(SUBSTRING "${key}" 0 16 key)
set(CACHE_KEY "${VERSION}-${key}")
string(REGEX REPLACE ", $" "" FILE_HASHES "${file_hashes}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
