#pragma once
// Web addresses go to the desktop's opener, xdg-open, as the one argument of a program found on
// PATH. QDesktopServices::openUrl would join the opener's path and the address into one command
// line and split it again, so that a PATH folder with a space in its name ("/home/a/my dir")
// runs "/home/a/my" instead, with the address as its argument.

class QUrl;

namespace qtb {

// Starts xdg-open from PATH, detached, with `url` as its one argument. False when it could not
// be started; when there is no opener on PATH that is said once on stderr, and nothing is run.
bool open_with_desktop_opener(const QUrl& url);

}  // namespace qtb
