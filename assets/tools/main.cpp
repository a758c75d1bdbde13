// Draws the built-in pictures and writes them as PNG files.
//
// README -- to re-run after changing a drawing, from the repository root:
//   cmake -S assets/tools -B build-pictures && cmake --build build-pictures
//   build-pictures/picture_generator assets/pictures
// (or, in a configured project build: cmake --build <build> --target picture_generator and run
// <build>/assets/tools/picture_generator assets/pictures). It takes about a minute.
// With --sketch before the directory it skips the length fitting and writes plainly encoded
// files in a second: for trying out a drawing, never for committing.
//
// The output is the same byte for byte on every run on the same system (fixed seeds, own PNG
// encoder); a different Qt, FreeType, zlib or Noto CJK release may rasterise or compress a
// little differently, which only matters if the files are regenerated there.
//
// The banners and screenshots each have a fixed file length (the banner press recognises the
// group banner by its bytes, so the lengths are pinned down too). The encoder reaches a length
// exactly by laying fine grain over the drawing until the compressed stream is just short of
// it and then padding the stream (see exact_size.h).

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <future>
#include <string>
#include <vector>

#include "banners.h"
#include "exact_size.h"
#include "icon.h"
#include "painting.h"
#include "screenshots.h"

namespace {

using namespace picture_tools;

struct Job {
    std::string file_name;
    RawImage image;
    std::optional<std::size_t> exact_length;
    GrainSettings grain;
};

std::vector<std::uint8_t> encode(const Job& job) {
    if (job.exact_length) return encode_with_exact_length(job.image, *job.exact_length, job.grain);
    const auto scanlines = filter_scanlines(job.image);
    return *encode_png(job.image, scanlines, compress_open_stream(scanlines), std::nullopt);
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application, but nothing here opens a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool sketch = argc == 3 && std::string(argv[1]) == "--sketch";
    if (argc != 2 && !sketch) {
        std::fprintf(stderr, "usage: %s [--sketch] <output directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out_dir = argv[argc - 1];
    std::filesystem::create_directories(out_dir);

    // Drawing uses Qt and stays on this thread; the slow part, fitting each file to its
    // length, runs in parallel.
    std::vector<Job> jobs;
    jobs.push_back({"carousel_slide_1.png", to_raw(draw_banner(Banner::slide_1), ColourType::rgba), 126965, {11, 2}});
    jobs.push_back({"carousel_slide_2.png", to_raw(draw_banner(Banner::slide_2), ColourType::rgba), 93950, {12, 2}});
    jobs.push_back({"group_banner.png", to_raw(draw_banner(Banner::group), ColourType::rgba), 142102, {13, 2}});
    jobs.push_back({"carousel_slide_4.png", to_raw(draw_banner(Banner::slide_4), ColourType::rgba), 43512, {14, 1}});
    jobs.push_back({"preview_screenshot_1.png", to_raw(draw_screenshot(1), ColourType::rgb), 2003520, {21, 2}});
    jobs.push_back({"preview_screenshot_2.png", to_raw(draw_screenshot(2), ColourType::rgb), 1918390, {22, 2}});
    jobs.push_back({"preview_screenshot_3.png", to_raw(draw_screenshot(3), ColourType::rgb), 1875142, {23, 2}});
    jobs.push_back({"icon.png", to_raw(draw_icon(), ColourType::rgba), std::nullopt, {}});

    if (sketch) {
        for (Job& job : jobs) job.exact_length.reset();
    }

    std::vector<std::future<std::vector<std::uint8_t>>> results;
    for (const Job& job : jobs) results.push_back(std::async(std::launch::async, encode, std::cref(job)));
    int failures = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        try {
            const auto bytes = results[i].get();
            write_file(out_dir / jobs[i].file_name, bytes);
            std::printf("%-26s %9zu bytes\n", jobs[i].file_name.c_str(), bytes.size());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", jobs[i].file_name.c_str(), e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
