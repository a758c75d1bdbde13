# The chat group's number and the invite page's host are build settings, checked here so that a
# bad value stops the configure step instead of producing a program with a broken text or address.

set(SHOWCASE_GROUP_NUMBER "735168420" CACHE STRING "The chat group's number shown in every notice and on the invite button")
set(SHOWCASE_INVITE_HOST "jq.qq.com" CACHE STRING "Host name of the group-invite page")

if(NOT SHOWCASE_GROUP_NUMBER MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SHOWCASE_GROUP_NUMBER must be decimal digits only, got '${SHOWCASE_GROUP_NUMBER}'")
endif()
string(LENGTH "${SHOWCASE_GROUP_NUMBER}" _group_length)
if(_group_length GREATER 12)
  message(FATAL_ERROR "SHOWCASE_GROUP_NUMBER is too long (at most 12 digits): '${SHOWCASE_GROUP_NUMBER}'")
endif()

# A DNS host name: dot-separated labels of letters, digits and inner hyphens, each 1 to 63
# characters, 253 characters in all, and not all digits (which would be an address, not a host).
string(LENGTH "${SHOWCASE_INVITE_HOST}" _host_length)
set(_label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
if(_host_length GREATER 253 OR NOT SHOWCASE_INVITE_HOST MATCHES "^${_label}(\\.${_label})*$")
  message(FATAL_ERROR "SHOWCASE_INVITE_HOST must be a valid DNS host name, got '${SHOWCASE_INVITE_HOST}'")
endif()
string(REPLACE "." ";" _labels "${SHOWCASE_INVITE_HOST}")
foreach(_l IN LISTS _labels)
  string(LENGTH "${_l}" _l_length)
  if(_l_length GREATER 63)
    message(FATAL_ERROR "SHOWCASE_INVITE_HOST has a label longer than 63 characters: '${_l}'")
  endif()
endforeach()
if(SHOWCASE_INVITE_HOST MATCHES "^[0-9.]+$")
  message(FATAL_ERROR "SHOWCASE_INVITE_HOST must be a host name, not a numeric address: '${SHOWCASE_INVITE_HOST}'")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
include_directories(${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
