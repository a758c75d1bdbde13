/*
 * Runs FcInit on a thread made at construction and joined at destruction; a failed start leaves
 * nothing to join.
 */
#include "platform/qt/font_config_loader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qtb {

FontConfigLoader::FontConfigLoader() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigLoader::~FontConfigLoader() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace qtb
