// Property reads and writes, byte-set copies, placement and the display state.

#include "tests/runtime/runtime_fixture.h"

namespace fixture {
namespace {

using Log = std::vector<std::string>;

// Property 5 on the button stores only 0 or 1: 7 and -1 read back 1 and 0 reads 0, while property
// 4 keeps 7 unchanged. Every mark shows 0 because no loop ever advances the clock.
TEST_F(RuntimeTest, LogicalPropertiesHoldZeroOrOne) {
    behaviour().start = [] {
        rt::load_start_window(kFirst);
        for (int written : {7, -1, 0, 1}) {
            rt::write_unit_property(kFirst, kButton, 5, -1, written);
            mark("visible " + std::to_string(rt::read_unit_property(kFirst, kButton, 5, -1).as_number()));
        }
        rt::write_unit_property(kFirst, kButton, 4, -1, 7);  // the tag is no logical property
        mark("tag " + std::to_string(rt::read_unit_property(kFirst, kButton, 4, -1).as_number()));
    };
    run_program();
    EXPECT_EQ(log(), (Log{"0 visible 1", "0 visible 1", "0 visible 0", "0 visible 1", "0 tag 7"}));
}

// Each read returns a new buffer, distinct from the written array and from every other read. The
// test then frees each buffer, plus a null pointer, with free_memory.
TEST_F(RuntimeTest, AByteSetReadIsAFreshCopyOwnedByTheReader) {
    static const unsigned char written[] = {1, 0, 0, 0, 4, 0, 0, 0, 'w', 'x', 'y', 'z'};
    behaviour().start = [] {
        rt::load_start_window(kFirst);
        rt::write_unit_property(kFirst, kBox, 12, -1, rt::Value::bytes(written));
        const rt::Value first = rt::read_unit_property(kFirst, kBox, 12, -1);
        const rt::Value second = rt::read_unit_property(kFirst, kBox, 12, -1);
        ASSERT_TRUE(first.is_bytes());
        EXPECT_NE(first.as_bytes(), written);
        EXPECT_NE(first.as_bytes(), second.as_bytes());
        ASSERT_EQ(rt::byte_set_length(first.as_bytes()), 4);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(rt::byte_set_bytes(first.as_bytes())), 4), "wxyz");
        rt::free_memory(first.as_bytes());
        rt::free_memory(second.as_bytes());
        rt::free_memory(nullptr);  // harmless
        mark("done");
    };
    run_program();
    EXPECT_EQ(log(), (Log{"0 done"}));
}

// builtin_picture points into the fixture's picture bytes, which the fixture constructor registers
// as built-in data. free_memory ignores both that start address and a pointer 9 bytes inside it.
TEST_F(RuntimeTest, FreeingBuiltInDataDoesNothing) {
    behaviour().start = [] {
        // Handing the heap a pointer into static data would abort the process.
        rt::free_memory(builtin_picture());
        rt::free_memory(builtin_picture() + 9);
        mark("still running");
    };
    run_program();
    EXPECT_EQ(log(), (Log{"0 still running"}));
}

// For a 300 by 200 window: (1920-300)/2 = 810 and (1080-200)/2 = 440; (767-200)/2 = 283.5 gives
// 283; (201-300)/2 = -49.5 gives -49 and (99-200)/2 = -50.5 gives -50. Each result is truncated
// toward zero.
TEST_F(RuntimeTest, WindowsAreCentredOnThePrimaryScreenWithTruncation) {
    struct Case {
        platform::Size screen;
        platform::Point expected;
    };
    for (const Case& c : {Case{{1920, 1080}, {810, 440}}, Case{{1366, 767}, {533, 283}}, Case{{201, 99}, {-49, -50}}}) {
        sim::SimBackend backend;
        backend.set_screen(c.screen);
        // Destroys the previous runtime before the next is built on this case's backend, so two
        // never exist at once.
        runtime.reset();
        runtime = std::make_unique<rt::Runtime>(backend, std::span(descriptions(), description_count()),
                                                std::span<rt::Extension* const>{});
        behaviour().start = [] { rt::load_start_window(kFirst); };
        runtime->run([]() -> std::int32_t {
            behaviour().start();
            return 0;
        });
        ASSERT_TRUE(backend.window(kFirst));
        EXPECT_EQ(backend.window(kFirst)->spec.outer.left, c.expected.x);
        EXPECT_EQ(backend.window(kFirst)->spec.outer.top, c.expected.y);
    }
}

// Property 18 is written during the creation handler, before the window is shown. The write is
// only kept, and the first show at 0 uses it.
TEST_F(RuntimeTest, DisplayStateWhileHiddenIsOnlyRecordedAndUsedOnTheFirstShow) {
    behaviour().start = [] {
        rt::load_start_window(kFirst);
        rt::run_message_loop();
    };
    behaviour().created = [] { rt::write_unit_property(kFirst, kFirstSelf, 18, -1, 2); };
    sim.close(1000, kFirst);
    run_program();
    EXPECT_EQ(sim.window(kFirst)->first_shown_at, 0);
    EXPECT_EQ(sim.window(kFirst)->first_show_state, platform::ShowState::minimised);
}

// Reads start at 0. Writing 2 twice reads 2, 0 reads 0, 9 reads 3, and 1 and -4 both read 0. The
// position stays at the centred 810,440 throughout.
TEST_F(RuntimeTest, DisplayStateWritesActOnAShownWindow) {
    behaviour().start = [] {
        rt::load_start_window(kFirst);
        rt::run_message_loop();
    };
    behaviour().clicked = [this] {
        const rt::Value value_before = rt::read_unit_property(kFirst, kFirstSelf, 18, -1);
        mark("state " + std::to_string(value_before.as_number()));
        for (int written : {2, 2, 0, 9, 1, -4}) {
            rt::write_unit_property(kFirst, kFirstSelf, 18, -1, written);
            const auto p = sim.window(kFirst)->position;
            mark("wrote " + std::to_string(written) + " state " +
                 std::to_string(rt::read_unit_property(kFirst, kFirstSelf, 18, -1).as_number()) + " at " +
                 std::to_string(p.x) + "," + std::to_string(p.y));
        }
    };
    sim.click_control(1000, kFirst, kButton);
    sim.close(2000, kFirst);
    run_program();
    EXPECT_EQ(log(), (Log{"1000 state 0", "1000 wrote 2 state 2 at 810,440", "1000 wrote 2 state 2 at 810,440",
                          "1000 wrote 0 state 0 at 810,440", "1000 wrote 9 state 3 at 810,440",
                          "1000 wrote 1 state 0 at 810,440", "1000 wrote -4 state 0 at 810,440"}));
}

}  // namespace
}  // namespace fixture
