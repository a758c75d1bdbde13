#pragma once
// Which addresses the backend hands to the desktop's browser: only absolute http and https
// addresses with a host. Anything else (a file path, a command, mailto:, javascript:) could make
// the desktop run something other than a browser, so it is refused before the desktop sees it.

#include <string>

class QUrl;

namespace qtb {

// The parsed address, or an invalid QUrl when the address is not a web address.
QUrl web_address(const std::string& address);

}  // namespace qtb
