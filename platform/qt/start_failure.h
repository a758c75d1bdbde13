#pragma once
// The desktop cannot be used at all (no display, no room to start Qt): thrown from the backend
// before Qt is asked, so that the process entry ends with one line saying why instead of Qt's
// own abort.

#include <stdexcept>

namespace qtb {

class StartFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qtb
