#include "platform/qt/resource_limits.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qtb {

namespace {

// What Qt adds to the address space between its start and the main window's first frame,
// measured with one malloc arena and small thread stacks (about 35 MB: plug-ins, fonts, the
// X connection, backing stores), with room to spare.
constexpr std::size_t kRoomForQt = 64u << 20;

QtMessageHandler g_previous_handler = nullptr;

// Qt's own words for the failures it does not recover from.
bool is_starvation(const QString& message) {
    return message.startsWith(QLatin1String("QThread::start: Thread creation error")) ||
           message.startsWith(QLatin1String("QImage: out of memory"));
}

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && is_starvation(message)) {
        const QByteArray line = "showcase-panel: the system refused Qt a resource it needs: " + message.toLocal8Bit() + "\n";
        const ssize_t ignored = ::write(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
        (void)ignored;
        std::_Exit(1);
    }
    if (g_previous_handler) g_previous_handler(type, context, message);
}

}  // namespace

std::optional<std::string> address_space_shortage() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    // Reserving the room, without touching it, tells whether the limit leaves it.
    void* room = mmap(nullptr, kRoomForQt, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room != MAP_FAILED) {
        munmap(room, kRoomForQt);
        return std::nullopt;
    }
    return "not enough address space to start the desktop: the limit is " +
           std::to_string(limit.rlim_cur >> 20) + " MB";
}

void end_when_qt_is_starved() {
    static const bool installed = (g_previous_handler = qInstallMessageHandler(on_qt_message), true);
    (void)installed;
}

}  // namespace qtb
