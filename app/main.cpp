// The process entry: the real desktop through Qt, the skin kit, and the program's windows.

#include "app/process_guard.h"
#include "app/program_start.h"
#include "assets/pictures.h"
#include "platform/kit/skin_kit.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/runtime.h"
#include "windows/program_windows.h"

namespace {

int run_program(int argc, char** argv) {
    qtb::QtBackend backend(argc, argv, rt::byte_set_bytes(assets::default_icon),
                           static_cast<std::size_t>(rt::byte_set_length(assets::default_icon)));
    kit::SkinKit skin_kit;
    rt::Extension* const extensions[] = {&skin_kit};
    rt::Runtime runtime(backend, showcase::program_window_descriptions(), extensions, assets::builtin_extent());
    return runtime.run(showcase::program_start);
}

}  // namespace

int main(int argc, char** argv) {
    showcase::keep_reservations_modest();
    return showcase::run_guarded(run_program, argc, argv);
}
