// The backend's tests run on Qt's offscreen platform: no display is needed, and the platform
// behaves alike on every machine.

#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
