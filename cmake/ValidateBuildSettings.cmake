# Checks the build settings: the chat group's number (decimal digits, at most 12) and the invite
# page's host (a DNS host name). Included by the build; also runs on its own for tests:
#   cmake -DSHOWCASE_GROUP_NUMBER=... -DSHOWCASE_INVITE_HOST=... -P cmake/ValidateBuildSettings.cmake

function(showcase_validate_build_settings group host)
  if(NOT group MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SHOWCASE_GROUP_NUMBER must be decimal digits only, got '${group}'")
  endif()
  string(LENGTH "${group}" group_length)
  if(group_length GREATER 12)
    message(FATAL_ERROR "SHOWCASE_GROUP_NUMBER is too long (at most 12 digits): '${group}'")
  endif()

  # Dot-separated labels of letters, digits and inner hyphens, each 1 to 63 characters, 253 in
  # all, and not all digits, which would make it an address rather than a host name.
  string(LENGTH "${host}" host_length)
  set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
  if(host_length GREATER 253 OR NOT host MATCHES "^${label}(\\.${label})*$")
    message(FATAL_ERROR "SHOWCASE_INVITE_HOST must be a valid DNS host name, got '${host}'")
  endif()
  string(REPLACE "." ";" labels "${host}")
  foreach(l IN LISTS labels)
    string(LENGTH "${l}" l_length)
    if(l_length GREATER 63)
      message(FATAL_ERROR "SHOWCASE_INVITE_HOST has a label longer than 63 characters: '${l}'")
    endif()
  endforeach()
  # A URL parser reads a host whose last label is a number (decimal, octal with a leading 0, or
  # hexadecimal with 0x, even "0x" alone) as an IPv4 address: 0x7f000001 and 0x7f.0.0.1 both
  # become 127.0.0.1. Such a host would not name the invite page's server.
  list(GET labels -1 last_label)
  if(last_label MATCHES "^[0-9]+$" OR last_label MATCHES "^0[xX][0-9A-Fa-f]*$")
    message(FATAL_ERROR "SHOWCASE_INVITE_HOST must be a host name, not a numeric address: '${host}'")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  showcase_validate_build_settings("${SHOWCASE_GROUP_NUMBER}" "${SHOWCASE_INVITE_HOST}")
endif()
