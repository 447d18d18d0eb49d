# Writes OUTPUT, the header that gives the shell the address its "Other works" button opens, from ADDRESS
# (the cache variable TOBRELLE_OTHER_WORKS_ADDRESS; empty: the button opens the read-me beside the
# programs). Included by shell/CMakeLists.txt, and run as `cmake -DADDRESS=... -DOUTPUT=... -P` by its test.
#
# The address goes into a C++ string as it is, so it may hold no quote, backslash or blank; and no shipped
# program may point its users at a placeholder, so the documentation domains (example.com, .net, .org and
# the .example, .test and .invalid names) are refused.
if(NOT ADDRESS STREQUAL "")
  if(NOT ADDRESS MATCHES "^(https?|mailto):[^\"\\\\ \t]+$")
    message(FATAL_ERROR "TOBRELLE_OTHER_WORKS_ADDRESS \"${ADDRESS}\" is not an http, https or mailto address "
                        "without quotes, backslashes or blanks")
  endif()
  string(TOLOWER "${ADDRESS}" lowered)
  if(lowered MATCHES "^[a-z]+:(//)?([^/@]*@)?([^/:?#]*\\.)?(example\\.(com|net|org)|[^/:?#]*\\.(example|test|invalid))([/:?#]|$)")
    message(FATAL_ERROR "TOBRELLE_OTHER_WORKS_ADDRESS \"${ADDRESS}\" is a placeholder: give the real page, or none")
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
#pragma once
// Generated from the CMake cache variable TOBRELLE_OTHER_WORKS_ADDRESS (shell/other_works_address.cmake).
namespace tobrelle::dialog {
inline constexpr char kOtherWorksAddress[] = "@ADDRESS@";
}  // namespace tobrelle::dialog
]] @ONLY)
