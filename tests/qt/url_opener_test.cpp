// Opening web addresses through the desktop's opener found on PATH, with a fake opener that
// records its arguments. Its folder's name has a space in it, and a decoy program carries the
// part of that name before the space: a command line joined and split again would run the
// decoy.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/qt/backend_fixture.h"

namespace qtb::testing {
namespace {

// A script that writes its arguments, one a line, to `log` once it has them all. It names mv by
// its path: the tests' PATH holds only their own folders.
void write_recorder(const QString& path, const QString& log) {
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && /bin/mv '%1.part' '%1'\n").arg(log).toUtf8());
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The arguments a recorder was given, joined by " | "; empty when it never ran.
std::string arguments_in(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(" | ")).toStdString();
}

class UrlOpenerTest : public BackendTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        saved_path = qgetenv("PATH");
        saved_browser = qgetenv("BROWSER");
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("my dir")));
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("empty")));
        write_recorder(root.filePath(QStringLiteral("my dir/xdg-open")), opener_log());
        // The decoys: what a split command line would run, and where Qt looks when xdg-open is missing.
        write_recorder(root.filePath(QStringLiteral("my")), decoy_log());
        write_recorder(root.filePath(QStringLiteral("browser")), decoy_log());
        qputenv("BROWSER", root.filePath(QStringLiteral("browser")).toUtf8());
    }
    void TearDown() override {
        qputenv("PATH", saved_path);
        if (saved_browser.isNull()) qunsetenv("BROWSER"); else qputenv("BROWSER", saved_browser);
        BackendTest::TearDown();
    }

    QString opener_log() const { return root.filePath(QStringLiteral("opened.txt")); }
    QString decoy_log() const { return root.filePath(QStringLiteral("decoy.txt")); }

    QTemporaryDir root;
    QByteArray saved_path;
    QByteArray saved_browser;
};

TEST_F(UrlOpenerTest, RunsTheOpenerInAFolderWithASpaceWithTheAddressAsItsOneArgument) {
    qputenv("PATH", (root.filePath(QStringLiteral("my dir")) + QLatin1Char(':') + root.path()).toUtf8());
    EXPECT_TRUE(backend.open_url("https://jq.qq.com/?_wv=1027&k=Rw7nTb2L"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opener_log()) || QFile::exists(decoy_log()); }, 10'000));
    EXPECT_EQ(arguments_in(opener_log()), "https://jq.qq.com/?_wv=1027&k=Rw7nTb2L");
    EXPECT_EQ(arguments_in(decoy_log()), "") << "the decoy ran instead of the opener";
}

// Only absolute http and https addresses with a host reach the opener; anything else could make
// the desktop run something other than a browser.
TEST_F(UrlOpenerTest, OnlyWebAddressesReachTheOpener) {
    qputenv("PATH", root.filePath(QStringLiteral("my dir")).toUtf8());
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.org", "ftp://example.org/",
                                "xterm", "https:///no-host"})
        EXPECT_FALSE(backend.open_url(refused)) << refused;
    EXPECT_TRUE(backend.open_url("http://example.org/a%20b?q=1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opener_log()); }, 10'000));
    EXPECT_EQ(arguments_in(opener_log()), "http://example.org/a%20b?q=1");
}

TEST_F(UrlOpenerTest, AMissingOpenerIsSaidOnceAndNothingRuns) {
    qputenv("PATH", root.filePath(QStringLiteral("empty")).toUtf8());
    ::testing::internal::CaptureStderr();
    const bool first = backend.open_url("https://jq.qq.com/");
    const bool second = backend.open_url("https://example.org/");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(said, "showcase-panel: cannot open web addresses: xdg-open is not on PATH\n");
    // Anything started would have had time to write while the event loop ran.
    QTest::qWait(300);
    EXPECT_EQ(arguments_in(decoy_log()), "") << "something ran in the opener's place";
}

}  // namespace
}  // namespace qtb::testing
