// Write to screen: how long one of the program's property writes takes, from the call of
// rt::write_unit_property until the kit has repainted the main window's surface and handed it to
// the backend. The run time, the kit and the main window are the program's own; only the desktop
// is replaced, by a backend that counts presents, so that the figure is the kit's work and not a
// copy of the surface that no user waits for.
//
// Besides Google Benchmark's mean, each benchmark reports the median and the 99th percentile of
// the single writes (counters median_ms and p99_ms) and how many presents each write caused
// (presents_per_write, which must be 1: a write that changed nothing would time nothing).
// Run it pinned to one core (taskset -c 0): Qt spreads large fills over a thread pool.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "assets/pictures.h"
#include "bench/counting_backend.h"
#include "platform/kit/skin_kit.h"
#include "platform/runtime/operations.h"
#include "platform/runtime/runtime.h"
#include "windows/banner_pictures.h"
#include "windows/numbers.h"
#include "windows/program_windows.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace showcase;

// The main window as the program describes it, minus its creation handler: that handler would
// open the second window and wait in its loop, and the backend here has no user to close it.
rt::WindowDescription main_window_without_start_sequence() {
    rt::WindowDescription description = main_window_description();
    description.bindings = {};
    return description;
}

// The process's one run time with the main window loaded.
struct LoadedMainWindow {
    bench::CountingBackend backend;
    kit::SkinKit skin_kit;
    rt::WindowDescription description = main_window_without_start_sequence();
    const rt::WindowDescription* descriptions[1] = {&description};
    rt::Extension* extensions[1] = {&skin_kit};
    rt::Runtime runtime{backend, descriptions, extensions, assets::builtin_extent()};

    LoadedMainWindow() {
        rt::runtime_startup();
        rt::load_window(kMainWindow, description.own_control, 0, false);
    }
};

LoadedMainWindow* g_program = nullptr;

class WriteTimes {
public:
    void add(Clock::duration taken) { ms_.push_back(std::chrono::duration<double, std::milli>(taken).count()); }

    void report(benchmark::State& state, std::uint64_t presents) {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
        state.counters["presents_per_write"] = static_cast<double>(presents) / static_cast<double>(ms_.size());
        if (presents != ms_.size()) state.SkipWithError("a write did not repaint: the figure would time nothing");
    }

private:
    std::vector<double> ms_;
};

// A dot's selected flag, flipped at every write so that each one changes what the dot shows.
void BM_DotSelectedWrite(benchmark::State& state) {
    std::int32_t marked = rt::read_unit_property(kMainWindow, kDot3, kSelected, kWhole).as_number();
    WriteTimes times;
    const std::uint64_t presents_before = g_program->backend.presents();
    for (auto _ : state) {
        marked = 1 - marked;
        const Clock::time_point start = Clock::now();
        rt::write_unit_property(kMainWindow, kDot3, kSelected, kWhole, marked);
        times.add(Clock::now() - start);
    }
    times.report(state, g_program->backend.presents() - presents_before);
}
BENCHMARK(BM_DotSelectedWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

const auto& kBanners = showcase::kBannerPictures;
// Kept across runs of the benchmark, so that no write repeats the picture written before it.
std::size_t g_next_banner = 0;

void write_next_banner() {
    const rt::ByteSet* picture = kBanners[g_next_banner++ % std::size(kBanners)];
    rt::write_unit_property(kMainWindow, kBanner, kPicture, kWhole, rt::Value::bytes(picture));
}

// The banner's picture, the four banners in turn, as the carousel writes them. Each distinct
// picture is decoded once, by the kit's cache, before timing starts.
void BM_BannerPictureWrite(benchmark::State& state) {
    WriteTimes times;
    const std::uint64_t presents_before = g_program->backend.presents();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        write_next_banner();
        times.add(Clock::now() - start);
    }
    times.report(state, g_program->backend.presents() - presents_before);
}
BENCHMARK(BM_BannerPictureWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The kit draws its labels with the desktop's fonts; no screen is needed for that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::AddCustomContext("cpus_allowed", std::to_string(allowed_cpus()));
    try {
        LoadedMainWindow program;
        g_program = &program;
        for (std::size_t i = 0; i < std::size(kBanners); ++i) write_next_banner();
        benchmark::RunSpecifiedBenchmarks();
        g_program = nullptr;
    } catch (const platform::ProcessEnded& ended) {
        std::fprintf(stderr, "the run time ended the process with code %d while loading the main window\n",
                     ended.code);
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
