# The chat group's number and the invite page's host are build settings, checked here so that a
# bad value stops the configure step instead of producing a program with a broken text or address.

set(SHOWCASE_GROUP_NUMBER "735168420" CACHE STRING "The chat group's number shown in every notice and on the invite button")
set(SHOWCASE_INVITE_HOST "jq.qq.com" CACHE STRING "Host name of the group-invite page")

include(${CMAKE_CURRENT_LIST_DIR}/ValidateBuildSettings.cmake)
showcase_validate_build_settings("${SHOWCASE_GROUP_NUMBER}" "${SHOWCASE_INVITE_HOST}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
include_directories(${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
