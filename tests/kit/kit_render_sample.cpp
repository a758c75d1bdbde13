// Renders the main window's kit controls, a few switches on and the pointer over one dot, into a
// PNG file, for a look by eye at what the tests check point by point. The banner shows the PNG file
// given as the second argument, or a made-up gradient.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/kit/kit_window.h"
#include "tests/kit/kit_fakes.h"
#include "tests/kit/main_window_controls.h"
#include "tests/kit/test_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [BANNER.png]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // A banner with a soft diagonal gradient, so that the translucent dots show against it.
    std::vector<unsigned char> banner_png = kit_test::encode_png(550, 176, [](int x, int y) {
        const auto r = static_cast<std::uint32_t>(40 + x * 120 / 550);
        const auto g = static_cast<std::uint32_t>(90 + y * 100 / 176);
        return 0xFF000000u | (r << 16) | (g << 8) | 0xC0u;
    });
    if (argc == 3) {
        std::ifstream file(argv[2], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        banner_png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const kit_test::ByteSetBuffer banner(banner_png);
    const auto controls = kit_test::main_window_controls(banner.get());
    kit_test::RecordingBackend backend;
    kit_test::RecordingHost host(backend);
    kit::KitWindow window(host, kit_test::window_of(controls));
    std::vector<rt::Control*> made;
    for (const auto& d : controls) made.push_back(&window.add_control(d));
    window.window_showing();

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::string name = controls[i].name;
        if (name == "选择框EX1" || name == "选择框EX6" || name == "选择框EX11")
            made[i]->write_property(rt::property::selected, rt::Value::number(1));
    }
    platform::Message over_dot;
    over_dot.kind = platform::MessageKind::pointer_moved;
    over_dot.x = 485;
    over_dot.y = 165;
    window.handle_input(over_dot);

    if (!window.surface().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
