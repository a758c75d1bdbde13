// Dropping the pages of bytes that lie in the program's read-only data: the pages leave the
// process and come back unchanged when read; bytes anywhere else are never touched.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/pages/read_only_pages.h"
#include "tests/pages/page_presence.h"

namespace pages {
namespace {

using test_support::page_present;
using test_support::page_size;

// Room for several whole pages at any common page size.
constexpr std::size_t kBytes = 80 * 1024;

constexpr std::array<unsigned char, kBytes> pattern() {
    std::array<unsigned char, kBytes> bytes{};
    for (std::size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 4096);
    return bytes;
}

constexpr std::array<unsigned char, kBytes> kReadOnly = pattern();
std::array<unsigned char, kBytes> g_writable = pattern();

// Reads every byte through a volatile pointer, so that the compiler cannot answer from what it
// knows of the constant.
bool holds_pattern(const unsigned char* data) {
    const std::array<unsigned char, kBytes> expected = pattern();
    const volatile unsigned char* bytes = data;
    for (std::size_t i = 0; i < kBytes; ++i)
        if (bytes[i] != expected[i]) return false;
    return true;
}

const unsigned char* middle_page(const unsigned char* data) {
    const auto p = reinterpret_cast<std::uintptr_t>(data + kBytes / 2);
    return reinterpret_cast<const unsigned char*>(p / page_size() * page_size());
}

TEST(ReadOnlyPages, ReadOnlyDataLeavesTheProcessAndComesBackUnchanged) {
    ASSERT_TRUE(holds_pattern(kReadOnly.data()));
    ASSERT_TRUE(page_present(middle_page(kReadOnly.data()))) << "the page was just read";

    EXPECT_TRUE(release_read_only_file_pages(kReadOnly.data(), kBytes));
    EXPECT_FALSE(page_present(middle_page(kReadOnly.data())));
    EXPECT_TRUE(holds_pattern(kReadOnly.data()));
}

struct UntouchableCase {
    const char* name;
    unsigned char* (*bytes)();
    std::size_t size;
};

void PrintTo(const UntouchableCase& c, std::ostream* out) { *out << c.name; }

unsigned char* on_the_heap() {
    static const std::array<unsigned char, kBytes> bytes = pattern();
    static std::vector<unsigned char> heap(bytes.begin(), bytes.end());
    return heap.data();
}

const UntouchableCase kUntouchable[] = {
    {"Heap", on_the_heap, kBytes},
    {"WritableData", [] { return g_writable.data(); }, kBytes},
};

class ReadOnlyPagesElsewhere : public ::testing::TestWithParam<UntouchableCase> {};

// Dropping a page of these would lose what was written there or turn it into zeros.
TEST_P(ReadOnlyPagesElsewhere, AreLeftAlone) {
    unsigned char* bytes = GetParam().bytes();
    ASSERT_TRUE(holds_pattern(bytes));
    EXPECT_FALSE(release_read_only_file_pages(bytes, GetParam().size));
    EXPECT_TRUE(page_present(middle_page(bytes)));
    EXPECT_TRUE(holds_pattern(bytes));
}

INSTANTIATE_TEST_SUITE_P(Memory, ReadOnlyPagesElsewhere, ::testing::ValuesIn(kUntouchable),
                         [](const ::testing::TestParamInfo<UntouchableCase>& info) { return std::string(info.param.name); });

TEST(ReadOnlyPages, RangesWithoutAWholePageReleaseNothing) {
    EXPECT_FALSE(release_read_only_file_pages(nullptr, kBytes));
    EXPECT_FALSE(release_read_only_file_pages(kReadOnly.data(), 0));
    // Within one page, or straddling two without covering either: both pages stay.
    const unsigned char* page = middle_page(kReadOnly.data());
    ASSERT_TRUE(holds_pattern(kReadOnly.data()));
    EXPECT_FALSE(release_read_only_file_pages(page + 16, 100));
    EXPECT_FALSE(release_read_only_file_pages(page + page_size() / 2, page_size()));
    EXPECT_TRUE(page_present(page));
    EXPECT_TRUE(page_present(page + page_size()));
}

}  // namespace
}  // namespace pages
