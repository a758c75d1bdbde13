// The program exactly as app/main.cpp builds it, with the skin kit behind a recorder that logs
// every picture write to the banner (see recording_kit.h). The log goes to the file named by
// CAROUSEL_TIMING_LOG; bench/run.sh reads the carousel's steps and ticks from it.

#include <cstdlib>

#include "app/program_start.h"
#include "assets/pictures.h"
#include "bench/recording_kit.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/runtime.h"
#include "windows/program_windows.h"

int main(int argc, char** argv) {
    bench::PictureLog log(std::getenv("CAROUSEL_TIMING_LOG"));
    qtb::QtBackend backend(argc, argv, rt::byte_set_bytes(assets::default_icon),
                           static_cast<std::size_t>(rt::byte_set_length(assets::default_icon)));
    bench::RecordingKit skin_kit(log);
    rt::Extension* const extensions[] = {&skin_kit};
    rt::Runtime runtime(backend, showcase::program_window_descriptions(), extensions, assets::builtin_extent());
    return runtime.run(showcase::program_start);
}
