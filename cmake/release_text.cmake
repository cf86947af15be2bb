# How the release's files hold a text from a build setting, one function to each kind of file:
# each sets OUT to VALUE as it is written between that kind's quotes, so that the file reads
# back VALUE itself. Included by the configure step and by the scripts it writes.

# apology_require_one_line(SETTING VALUE): configure stops where VALUE breaks a line, which none
# of the one-line fields it is written to (the packages' maintainer, the version resources,
# the installer's and winget's publisher) can hold.
function(apology_require_one_line setting value)
  if(value MATCHES "[\r\n]")
    message(FATAL_ERROR "${setting}: a line break has no place in a one-line field")
  endif()
endfunction()

# A Windows resource script's string: the backslash starts an escape, a quote is written twice.
function(apology_rc_text out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\"\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# An NSIS string, in what the installer does as it runs (INSTALL_TIME) or in what makensis writes
# itself (BUILD_TIME: the version resource). A quote is $\" in both. As it runs a dollar is $$,
# and a backslash the character define ${U+5C}, since $$ before one reads as $ and an escape
# ($$\n as a line break); makensis leaves $$ as two dollars, so there a dollar is ${U+24}.
function(apology_nsis_text out value when)
  if(when STREQUAL "INSTALL_TIME")
    string(REPLACE "$" "$$" value "${value}")
    string(REPLACE "\\" "\${U+5C}" value "${value}")
  elseif(when STREQUAL "BUILD_TIME")
    string(REPLACE "$" "\${U+24}" value "${value}")
  else()
    message(FATAL_ERROR "apology_nsis_text: WHEN is INSTALL_TIME or BUILD_TIME, not ${when}")
  endif()
  string(REPLACE "\"" "$\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A CMake quoted argument, in a script configure writes: a backslash, a quote and a dollar (the
# start of a variable reference) each take a backslash.
function(apology_cmake_text out value)
  string(REGEX REPLACE "([\\\"$])" "\\\\\\1" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A YAML single-quoted scalar: a quote is written twice (a publisher may well be an O'Neill).
function(apology_yaml_text out value)
  string(REPLACE "'" "''" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
