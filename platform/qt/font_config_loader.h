#pragma once
// Fontconfig reads its configuration and its font caches the first time anyone asks it for a font,
// which Qt does only when the first text is laid out, once it has connected to the display. Read
// on a thread of their own while Qt connects, they cost the way to the first window nothing
// (about 8 ms here). Fontconfig itself settles two threads loading at once, so Qt asking early
// only costs the time this would have saved.

#include <thread>

namespace qtb {

class FontConfigLoader {
public:
    // Starts the loading; where no thread can be made, leaves it to Qt.
    FontConfigLoader();
    // Waits for the loading to end.
    ~FontConfigLoader();
    FontConfigLoader(const FontConfigLoader&) = delete;
    FontConfigLoader& operator=(const FontConfigLoader&) = delete;

private:
    std::thread thread_;
};

}  // namespace qtb
