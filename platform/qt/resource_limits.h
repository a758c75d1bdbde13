#pragma once
// Qt cannot cope with the system refusing it a thread or memory: it waits for ever on threads
// that never started (the D-Bus connection behind accessibility, the pooled fills of large
// areas), or goes on with windows it cannot paint. These checks find out before, or at the
// moment Qt says so, and end the process with one line on stderr instead.

#include <optional>
#include <string>

namespace qtb {

// Why Qt should not be started under this process's address-space limit, or nothing when there
// is room for it to start and paint the program's windows.
std::optional<std::string> address_space_shortage();

// From now on a Qt warning (or error) that a thread could not be started, or that memory for a picture
// could not be had, ends the process at once with one line on stderr and exit code 1: what Qt
// does next is wait for ever, or show windows with nothing in them. Other messages go where
// they went before.
void end_when_qt_is_starved();

}  // namespace qtb
