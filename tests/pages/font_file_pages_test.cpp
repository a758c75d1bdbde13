// Giving back the pages of font files: a private, read-only mapping of a font file leaves the
// process and reads back unchanged; every other mapping keeps its pages and its bytes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pages/font_file_pages.h"
#include "tests/pages/page_presence.h"

namespace pages {
namespace {

using test_support::page_present;
using test_support::page_size;

constexpr int kPages = 4;

unsigned char byte_at(std::size_t i) { return static_cast<unsigned char>(i * 13 + i / 4096); }

// A file of a few pages of known bytes, mapped as a case asks, and removed afterwards.
class MappedFile {
public:
    MappedFile(const char* name, int protection, int flags) {
        char dir[] = "/tmp/font-pages.XXXXXX";
        if (!mkdtemp(dir)) return;
        dir_ = dir;
        path_ = dir_ + "/" + name;
        size_ = kPages * page_size();
        std::vector<unsigned char> bytes(size_);
        for (std::size_t i = 0; i < size_; ++i) bytes[i] = byte_at(i);
        const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const bool written = write(fd, bytes.data(), size_) == static_cast<ssize_t>(size_);
        void* at = written ? mmap(nullptr, size_, protection, flags, fd, 0) : MAP_FAILED;
        close(fd);
        if (at != MAP_FAILED) data_ = static_cast<unsigned char*>(at);
    }
    ~MappedFile() {
        if (data_) munmap(data_, size_);
        if (!path_.empty()) unlink(path_.c_str());
        if (!dir_.empty()) rmdir(dir_.c_str());
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    const unsigned char* page(int n) const { return data_ + n * page_size(); }

    // Every byte as expected, but the one at `changed`, which holds `value`; read through a
    // volatile pointer so that each read goes to memory.
    bool holds(std::size_t changed = SIZE_MAX, unsigned char value = 0) const {
        const volatile unsigned char* bytes = data_;
        for (std::size_t i = 0; i < size_; ++i)
            if (bytes[i] != (i == changed ? value : byte_at(i))) return false;
        return true;
    }

private:
    std::string dir_;
    std::string path_;
    std::size_t size_ = 0;
    unsigned char* data_ = nullptr;
};

TEST(FontFilePages, AReadOnlyFontMappingLeavesTheProcessAndReadsBackUnchanged) {
    MappedFile font("NotoSans-Test.ttc", PROT_READ, MAP_PRIVATE);
    ASSERT_NE(font.data(), nullptr);
    ASSERT_TRUE(font.holds());
    ASSERT_TRUE(page_present(font.page(1))) << "the page was just read";

    EXPECT_GE(release_font_file_pages(), 1);
    for (int n = 0; n < kPages; ++n) {
        EXPECT_FALSE(page_present(font.page(n))) << "page " << n;
    }
    EXPECT_TRUE(font.holds());
}

struct KeptCase {
    const char* name;
    const char* file;
    int protection;
    int flags;
    bool write_then_seal;  // written while writable, then made read-only
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

const KeptCase kKept[] = {
    {"NotAFontFile", "notes.txt", PROT_READ, MAP_PRIVATE, false},
    {"WritableFontMapping", "face.ttf", PROT_READ | PROT_WRITE, MAP_PRIVATE, false},
    {"FontMappingWrittenThenMadeReadOnly", "face.otf", PROT_READ | PROT_WRITE, MAP_PRIVATE, true},
    {"SharedFontMapping", "face.ttf", PROT_READ, MAP_SHARED, false},
};

class FontFilePagesKept : public ::testing::TestWithParam<KeptCase> {};

// A written private page exists only in the process: dropping it would bring the file's byte
// back in place of what was written.
TEST_P(FontFilePagesKept, KeepTheirPagesAndBytes) {
    const KeptCase& c = GetParam();
    MappedFile mapped(c.file, c.protection, c.flags);
    ASSERT_NE(mapped.data(), nullptr);
    const std::size_t changed = page_size() + 5;
    const bool writes = c.protection & PROT_WRITE;
    if (writes) mapped.data()[changed] = 0xA5;
    if (c.write_then_seal) {
        ASSERT_EQ(mprotect(mapped.data(), mapped.size(), PROT_READ), 0);
    }
    const auto holds = [&] { return writes ? mapped.holds(changed, 0xA5) : mapped.holds(); };
    ASSERT_TRUE(holds());

    release_font_file_pages();
    EXPECT_TRUE(page_present(mapped.page(1)));
    EXPECT_TRUE(holds());
}

INSTANTIATE_TEST_SUITE_P(Mappings, FontFilePagesKept, ::testing::ValuesIn(kKept),
                         [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pages
