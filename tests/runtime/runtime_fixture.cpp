/*
 * Builds the program that the runtime tests drive: fixed window and control descriptions whose
 * event bindings forward to the std::function slots of one shared Behaviour. Each binding looks up
 * its slot only when the event fires, so a test may fill a slot after scheduling events, and an
 * empty slot ignores the event. mark stamps log lines with the simulator's current time through
 * g_sim. g_sim is set only from RuntimeTest construction to destruction. The constructor clears
 * the shared Behaviour and log, then builds a runtime over the fixture's simulator with the
 * picture bytes registered as built-in data.
 */
#include "tests/runtime/runtime_fixture.h"

namespace fixture {

Behaviour& behaviour() {
    static Behaviour b;
    return b;
}

std::vector<std::string>& log() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {
// Dereferenced by mark without a check, so mark may be called only while a RuntimeTest exists.
sim::SimBackend* g_sim = nullptr;

void on_created() { if (behaviour().created) behaviour().created(); }
void on_tick() { if (behaviour().tick) behaviour().tick(); }
void on_clicked() { if (behaviour().clicked) behaviour().clicked(); }
void on_second_clicked() { if (behaviour().second_clicked) behaviour().second_clicked(); }

const rt::Binding kFirstBindings[] = {{rt::WindowEvent::created, rt::Handler0{on_created}}};
const rt::Binding kTimerBindings[] = {{rt::TimerEvent::tick, rt::Handler0{on_tick}}};
const rt::Binding kButtonBindings[] = {{rt::ButtonEvent::clicked, rt::Handler0{on_clicked}}};
const rt::Binding kSecondButtonBindings[] = {{rt::ButtonEvent::clicked, rt::Handler0{on_second_clicked}}};

const unsigned char kPicture[] = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'};

const rt::ControlDescription kFirstControls[] = {
    {.kind = rt::ControlKind::timer, .name = "时钟1", .number = kTimer, .bindings = kTimerBindings},
    {.kind = rt::ControlKind::plain_button, .name = "按钮1", .number = kButton, .left = 10, .top = 10, .width = 80,
     .height = 30, .text = "OK", .bindings = kButtonBindings},
    {.kind = rt::ControlKind::plain_picture_box, .name = "图片框1", .number = kBox, .width = 20, .height = 20,
     .picture = kPicture},
};
const rt::ControlDescription kSecondControls[] = {
    {.kind = rt::ControlKind::plain_button, .name = "按钮1", .number = kSecondButton, .width = 80, .height = 30,
     .text = "Go", .bindings = kSecondButtonBindings},
};

const rt::WindowDescription kFirstWindow{
    .number = kFirst, .own_control = kFirstSelf, .title = "first", .left = 50, .top = 50, .width = 300,
    .height = 200, .settings = {.minimise_box = true, .drag_anywhere = true, .display_state = rt::DisplayState::centred},
    .controls = kFirstControls, .bindings = kFirstBindings};
const rt::WindowDescription kSecondWindow{
    .number = kSecond, .own_control = kSecondSelf, .title = "second", .left = 50, .top = 50, .width = 200,
    .height = 100, .settings = {.esc_closes = true, .display_state = rt::DisplayState::centred},
    .controls = kSecondControls};

const rt::WindowDescription* const kDescriptions[] = {&kFirstWindow, &kSecondWindow};

std::int32_t start_routine() {
    if (behaviour().start) behaviour().start();
    return 0;
}
}  // namespace

void mark(const std::string& what) { log().push_back(std::to_string(g_sim->now()) + " " + what); }

const rt::ByteSet* builtin_picture() { return kPicture; }

const rt::WindowDescription* const* descriptions() { return kDescriptions; }
std::size_t description_count() { return std::size(kDescriptions); }

// Clears the previous test's behaviour and log, and sets g_sim before the runtime exists, so no
// handler can mark without a clock.
RuntimeTest::RuntimeTest() {
    behaviour() = {};
    log().clear();
    g_sim = &sim;
    runtime = std::make_unique<rt::Runtime>(sim, std::span(kDescriptions), std::span<rt::Extension* const>{},
                                            std::span<const unsigned char>(kPicture, sizeof kPicture));
}

RuntimeTest::~RuntimeTest() {
    // Releases the runtime while g_sim is still set, so anything marked during its destruction
    // still finds a clock.
    runtime.reset();
    g_sim = nullptr;
}

// Returns the runtime's exit value, which the tests expect to be 0.
int RuntimeTest::run_program() { return runtime->run(start_routine); }

}  // namespace fixture
